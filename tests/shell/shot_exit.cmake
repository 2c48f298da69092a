# The screenshot option reports a failure through the exit code: an empty path at once (2), an
# unwritable file after the screenshot line (1). Run with -DAPP=<orlamund> -DWORK=<scratch dir>.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)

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

expect_exit(2 "--shot= needs a file path" --shot=)
expect_exit(1 "screenshot ${WORK}/missing/shot.png -> " --shot=${WORK}/missing/shot.png)
expect_exit(0 "screenshot ${WORK}/shot.png -> ok" --shot=${WORK}/shot.png)
