# The command line as a user's script meets it: help and version print and exit without a
# window (no display is reachable here), a set-up file or a link given as an argument opens its
# lab, a set-up file that cannot be read leaves the start screen alone. Labs draw with OpenGL:
# run under an X server. Run with -DAPP=<orlamund> -DVERSION=<version> -DWORK=<scratch dir>.
set(ENV{XDG_DATA_HOME} ${WORK}/data)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)

# The three polarizers at 0°, 45° and 90° pass an eighth of the light.
file(WRITE ${WORK}/eighth.orlamund-lab
     [=[{"format": "orlamund-lab", "version": 1, "lab": "exp1",
         "params": {"P2": {"enabled": true, "angle": 45}, "P3": {"enabled": true}}}]=])
file(WRITE ${WORK}/broken.orlamund-lab "{\"format\": \"orlamund-lab\", \"lab\": ")
set(link "lab:exp1?P2.enabled=1&P2.angle=45&P3.enabled=1")

# Without a display: a window would end the run with an error instead.
set(saved_display "$ENV{DISPLAY}")
unset(ENV{DISPLAY})
set(ENV{QT_QPA_PLATFORM} xcb)
set(usage "^Usage: orlamund \\[options\\] \\[set-up\\]\n")
#          code  output                         arguments
expect_exit(0 "${usage}"                        --help)
expect_exit(0 "${usage}"                        -h --go=lab:exp1)
expect_exit(0 "^orlamund ${VERSION}\n$"         --version)
expect_exit(0 "^orlamund ${VERSION}\n$"         --bogus -v ${link})
set(ENV{DISPLAY} "${saved_display}")
unset(ENV{QT_QPA_PLATFORM})

expect_exit(0 "export ${WORK}/file.csv -> ok"   ${WORK}/eighth.orlamund-lab --export=${WORK}/file.csv)
expect_exit(0 "export ${WORK}/url.csv -> ok"    file://${WORK}/eighth.orlamund-lab --export=${WORK}/url.csv)
expect_exit(0 "export ${WORK}/link.csv -> ok"   --bogus ${link} --export=${WORK}/link.csv)
# An argument wins over --go.
expect_exit(0 "export ${WORK}/over.csv -> ok"   --go=lab:exp2 ${link} --export=${WORK}/over.csv)
expect_exit(2 "Cannot open the set-up file ${WORK}/broken.orlamund-lab: .*no lab to export"
                                                ${WORK}/broken.orlamund-lab --export=${WORK}/broken.csv)
expect_exit(2 "Cannot open the set-up file ${WORK}/none.orlamund-lab: .*no lab to export"
                                                ${WORK}/none.orlamund-lab --export=${WORK}/none.csv)
expect_exit(2 "no lab to export"                not-a-link --export=${WORK}/plain.csv)

foreach(csv file url link over)
  file(STRINGS ${WORK}/${csv}.csv lines)
  foreach(wanted "# lab: exp1" "# transmission: 0.125")
    string(REGEX MATCH "${wanted}" found "${lines}")
    if(NOT found)
      message(FATAL_ERROR "no '${wanted}' in ${WORK}/${csv}.csv:\n${lines}")
    endif()
  endforeach()
endforeach()

# Help names every option the application understands.
execute_process(COMMAND ${APP} --help OUTPUT_VARIABLE help)
foreach(option --help --version --go --touch --shot --perf --export set-up)
  string(FIND "${help}" "${option}" at)
  if(at LESS 0)
    message(FATAL_ERROR "--help does not name ${option}:\n${help}")
  endif()
endforeach()
