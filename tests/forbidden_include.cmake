# Builds TARGET, a source that includes HEADER from a folder its library may not use: the
# build must fail, and because HEADER is not found, not for some other reason. Called by CTest.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET} RESULT_VARIABLE status
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(FIND "${said}" "${HEADER}" named)
if(status EQUAL 0 OR named EQUAL -1 OR NOT said MATCHES "(No such file|not found)")
    message(FATAL_ERROR "${TARGET} including ${HEADER}: status ${status}\n${said}")
endif()
