# expect_exit(<code> <regex> <args…>): runs ${APP} with the arguments and fails unless it exits
# with <code> and prints something matching <regex>.
function(expect_exit code expected_output)
  execute_process(COMMAND ${APP} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT result EQUAL ${code})
    message(FATAL_ERROR "${APP} ${ARGN}: exit ${result}, expected ${code}\n${out}\n${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${expected_output}")
    message(FATAL_ERROR "${APP} ${ARGN}: no '${expected_output}' in\n${out}\n${err}")
  endif()
endfunction()
