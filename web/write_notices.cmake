# Writes NOTICES.txt: one notice for everything the page bundles that is not the project's own,
# the terminal view and Viz.js from the npm packages as installed, and, compiled into every
# program, Emscripten's runtime with the C and C++ libraries it brings (Debian's record of
# their licences is the complete one).
# Usage: cmake -D npm_modules=<node_modules> -D viz_licence_file=<file> -D emscripten_version=<v>
#              -D out=<NOTICES.txt> -P write_notices.cmake

set(xterm ${npm_modules}/@xterm/xterm)
set(fit ${npm_modules}/@xterm/addon-fit)
set(viz ${npm_modules}/@viz-js/viz)
set(qrcode ${npm_modules}/qrcode)
set(dijkstra ${npm_modules}/dijkstrajs)
set(fflate ${npm_modules}/fflate)
function(cellsim_package_version folder variable)
    file(READ ${folder}/package.json package)
    string(JSON version GET "${package}" version)
    set(${variable} ${version} PARENT_SCOPE)
endfunction()
cellsim_package_version(${xterm} xterm_version)
cellsim_package_version(${fit} fit_version)
file(READ ${xterm}/LICENSE xterm_licence)
file(READ ${fit}/LICENSE fit_licence)
# page.js draws the QR pictures of card codes with qrcode, which finds its segments with dijkstrajs.
cellsim_package_version(${qrcode} qrcode_version)
cellsim_package_version(${dijkstra} dijkstra_version)
file(READ ${qrcode}/license qrcode_licence)
file(READ ${dijkstra}/LICENSE.md dijkstra_licence)
# and packs a card page into a ZIP with fflate.
cellsim_package_version(${fflate} fflate_version)
file(READ ${fflate}/LICENSE fflate_licence)
# Viz.js, which draws the lab's pictures, holds Graphviz and Expat compiled in.
cellsim_package_version(${viz} viz_version)
file(READ ${viz_licence_file} viz_licence)
foreach(record emscripten graphviz libexpat1)
    if(NOT EXISTS /usr/share/doc/${record}/copyright)
        message(FATAL_ERROR "/usr/share/doc/${record}/copyright is missing; the notices name its licences from it (Debian's ${record} package)")
    endif()
    file(READ /usr/share/doc/${record}/copyright ${record}_licences)
endforeach()
file(WRITE ${out}
     "The page bundles these works of others, each under its own licence.\n\n"
     "== xterm.js and xterm.css: @xterm/xterm ${xterm_version}, https://github.com/xtermjs/xterm.js (MIT)\n\n"
     "${xterm_licence}\n\n"
     "== addon-fit.js: @xterm/addon-fit ${fit_version}, https://github.com/xtermjs/xterm.js (MIT)\n\n"
     "${fit_licence}\n\n"
     "== In page.js: qrcode ${qrcode_version}, https://github.com/soldair/node-qrcode (MIT)\n\n"
     "${qrcode_licence}\n\n"
     "== In page.js: dijkstrajs ${dijkstra_version}, https://github.com/tcort/dijkstrajs (MIT)\n\n"
     "${dijkstra_licence}\n\n"
     "== In page.js: fflate ${fflate_version}, https://github.com/101arrowz/fflate (MIT)\n\n"
     "${fflate_licence}\n\n"
     "== viz-global.js: @viz-js/viz ${viz_version}, https://github.com/mdaines/viz-js (MIT), with\n"
     "Graphviz (Eclipse Public License 1.0) and Expat (MIT) compiled in\n\n"
     "${viz_licence}\n"
     "The licences of Graphviz, as Debian's graphviz package records them:\n\n"
     "${graphviz_licences}\n"
     "The licence of Expat, as Debian's libexpat1 package records it:\n\n"
     "${libexpat1_licences}\n\n"
     "== In every program (listcell_capped.js, cellsim_lab.js and the others): the runtime of Emscripten ${emscripten_version}\n"
     "(MIT or University of Illinois/NCSA), with parts of the C library musl (MIT), the C++\n"
     "libraries libc++ and libc++abi and the compiler runtime compiler-rt (Apache-2.0 with LLVM\n"
     "exception) compiled in. Their licences, as Debian's emscripten package records them:\n\n"
     "${emscripten_licences}")

