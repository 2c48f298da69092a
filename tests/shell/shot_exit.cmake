# The screenshot option reports a failure through the exit code: an empty path at once (2), an
# unwritable file after the screenshot line (1). Run with -DAPP=<orlamund> -DWORK=<scratch dir>.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)

include(${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)

expect_exit(2 "--shot= needs a file path" --shot=)
expect_exit(1 "screenshot ${WORK}/missing/shot.png -> " --shot=${WORK}/missing/shot.png)
expect_exit(0 "screenshot ${WORK}/shot.png -> ok" --shot=${WORK}/shot.png)
