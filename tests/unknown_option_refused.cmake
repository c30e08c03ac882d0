# A program that takes options (TOOL, named NAME in its messages), started with a misspelt one:
# it must refuse it by name on one line, print nothing else and end with status 2, whatever
# else it would have done with its arguments. Called by CTest.
execute_process(COMMAND ${TOOL} --colour=red RESULT_VARIABLE status OUTPUT_VARIABLE printed ERROR_VARIABLE said)
if(NOT status EQUAL 2 OR NOT printed STREQUAL "" OR NOT said MATCHES "^${NAME}: there is no option \"--colour\" \\([^\n]*\\)\n$")
    message(FATAL_ERROR "status ${status}, printed: ${printed}, said: ${said}")
endif()
