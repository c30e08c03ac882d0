# write_lesson_tables (TOOL) handed a file it cannot read, one missing and one that is a folder:
# it must say so and fail, never leave the material as it was with status 0. Called by CTest.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/a-folder.md)
foreach(unreadable IN ITEMS ${OUT}/missing.md ${OUT}/a-folder.md)
    execute_process(COMMAND ${TOOL} ${unreadable} RESULT_VARIABLE status ERROR_VARIABLE said)
    if(status EQUAL 0 OR NOT said STREQUAL "write_lesson_tables: cannot read ${unreadable}\n")
        message(FATAL_ERROR "${unreadable}: status ${status}, said: ${said}")
    endif()
endforeach()
