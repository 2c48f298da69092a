# The export option writes the start lab's CSV and quits, and reports through the exit code:
# an empty path at once (2), no lab to export (2), a file that cannot be written or a link the
# lab refused (1, nothing written). Labs draw with OpenGL: run under an X server.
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
