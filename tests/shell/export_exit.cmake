# The export option writes the start lab's CSV and quits, and reports through the exit code:
# an empty path at once (2), no lab to export (2), a file that cannot be written, a pipe or a
# device in the file's place, a full disk or a link the lab refused (1, nothing written). Labs
# draw with OpenGL: run under an X server.
# Run with -DAPP=<orlamund> -DWORK=<scratch dir>.
set(ENV{XDG_DATA_HOME} ${WORK}/data)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)

expect_exit(2 "--export= needs a file path" --export=)
expect_exit(2 "no lab to export" --export=${WORK}/hub.csv)
expect_exit(1 "export ${WORK}/missing/exp1.csv -> " --go=lab:exp1 --export=${WORK}/missing/exp1.csv)
expect_exit(1 "not written: Set-up not opened: This lab has no P9" "--go=lab:exp1?P9.angle=1"
            --export=${WORK}/refused.csv)
if(EXISTS ${WORK}/refused.csv)
  message(FATAL_ERROR "a refused link still wrote its export")
endif()

# The three polarizers at 0°, 45° and 90° pass an eighth of the light.
expect_exit(0 "export ${WORK}/exp1.csv -> ok" "--go=lab:exp1?P2.enabled=1&P2.angle=45&P3.enabled=1"
            --export=${WORK}/exp1.csv)
file(STRINGS ${WORK}/exp1.csv lines)
foreach(wanted "# lab: exp1" "# link: lab:exp1\\?P2.enabled=1&P3.enabled=1" "# transmission: 0.125"
        "# Transmission to D1: 12.5 %" "# engine: orvane " "kind,series,x,x_unit,y,y_unit")
  string(REGEX MATCH "${wanted}" found "${lines}")
  if(NOT found)
    message(FATAL_ERROR "no '${wanted}' in ${WORK}/exp1.csv:\n${lines}")
  endif()
endforeach()

# A pipe in the file's place stays a pipe: writing "into" it would have replaced it with a file.
execute_process(COMMAND mkfifo ${WORK}/pipe)
expect_exit(1 "export ${WORK}/pipe -> not a regular file" --go=lab:exp1 --export=${WORK}/pipe)
execute_process(COMMAND test -p ${WORK}/pipe RESULT_VARIABLE not_pipe)
if(NOT not_pipe EQUAL 0)
  message(FATAL_ERROR "the export replaced the pipe ${WORK}/pipe")
endif()

# A full disk: the export fails and the previous file stays. Needs the right to mount a small
# file system (root, as in CI); unmounted before anything is judged, so no mount is left behind.
file(MAKE_DIRECTORY ${WORK}/full)
execute_process(COMMAND mount -t tmpfs -o size=64k tmpfs ${WORK}/full RESULT_VARIABLE not_mounted
                OUTPUT_QUIET ERROR_QUIET)
if(not_mounted EQUAL 0)
  file(WRITE ${WORK}/full/exp1.csv "previous export\n")
  execute_process(COMMAND dd if=/dev/zero of=${WORK}/full/filler bs=4096 OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${APP} --go=lab:exp1 --export=${WORK}/full/exp1.csv RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  file(READ ${WORK}/full/exp1.csv kept)
  execute_process(COMMAND umount ${WORK}/full)
  if(NOT result EQUAL 1 OR NOT "${out}${err}" MATCHES "export ${WORK}/full/exp1.csv -> No space left")
    message(FATAL_ERROR "export onto a full disk: exit ${result}\n${out}\n${err}")
  endif()
  if(NOT kept STREQUAL "previous export\n")
    message(FATAL_ERROR "export onto a full disk left '${kept}' in place of the previous file")
  endif()
else()
  message(STATUS "export onto a full disk not checked: this run may not mount a file system")
endif()

# A line break in a link cannot forge a log line of its own.
execute_process(COMMAND ${APP} "--go=lab:exp1?P9.angle%0Aexport forged.csv -> ok=1" --export=${WORK}/forged.csv
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT result EQUAL 1 OR NOT "${out}${err}" MATCHES "P9.angle<U\\+000A>export forged.csv"
   OR "\n${out}\n${err}" MATCHES "\nexport forged.csv")
  message(FATAL_ERROR "a link's line break reached the log raw (exit ${result}):\n${out}\n${err}")
endif()

# Without OpenGL the lab says so instead of crashing at its first frame, and nothing is exported.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_XCB_GL_INTEGRATION=none ${APP} --go=lab:exp1
                        --export=${WORK}/nogl.csv RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                        TIMEOUT 60)
if(NOT result EQUAL 2 OR NOT "${out}${err}" MATCHES "No OpenGL: the lab of chapter exp1 cannot open")
  message(FATAL_ERROR "a lab without OpenGL: exit ${result}\n${out}\n${err}")
endif()
