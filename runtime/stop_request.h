#pragma once

namespace runtime {

// The endless programs end on a whole cell when asked to stop (Ctrl-C, kill, a closed
// terminal or console window). From this call on, such a request is only noted; call it
// once, before the first cell is printed.
void watchStopRequests();

// Called by the endless programs between divisions, where every cell printed is whole: once
// a stop was requested, it delivers everything printed so far and ends the program the way
// the request asks. A failed write on the way is reported as any other.
void honourStopRequest();

}  // namespace runtime
