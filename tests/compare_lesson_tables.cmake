# Copies the Markdown files named in DOCUMENTS (a ;-list of paths) into OUT, lets
# write_lesson_tables (TOOL) make their tables again, and compares each with the committed
# file. Called by CTest.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(copies "")
foreach(document IN LISTS DOCUMENTS)
    get_filename_component(name ${document} NAME)
    configure_file(${document} ${OUT}/${name} COPYONLY)
    list(APPEND copies ${OUT}/${name})
endforeach()
execute_process(COMMAND ${TOOL} ${copies} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "write_lesson_tables failed: ${status}")
endif()
foreach(document IN LISTS DOCUMENTS)
    get_filename_component(name ${document} NAME)
    file(READ ${OUT}/${name} now)
    file(READ ${document} before)
    if(NOT now STREQUAL before)
        message(FATAL_ERROR "${document} does not hold the tables the programs give now; "
                            "run docs/regenerate.sh and commit what it changes")
    endif()
endforeach()
