# The browser suite (tests/browser): the browser build made or brought up to date by
# scripts/web.sh (its libraries come once from the user's cache folder), then each case in
# Debian's headless Chromium on a phone's screen. Needs emcc, node, npm and chromium
# (scripts/setup.sh --web installs them); without them the suite is left out, and says so.
option(QB_BROWSER_TESTS "Build the browser version and test it in headless Chromium" ON)
if(QB_BROWSER_TESTS)
  find_program(QB_EMCC emcc)
  find_program(QB_NODE node)
  find_program(QB_NPM npm)
  find_program(QB_CHROMIUM NAMES chromium chromium-browser)
  if(NOT QB_EMCC OR NOT QB_NODE OR NOT QB_NPM OR NOT QB_CHROMIUM)
    message(STATUS "Browser suite left out: emcc, node, npm or chromium is missing (scripts/setup.sh --web)")
  else()
    set(qb_browser_dir ${PROJECT_SOURCE_DIR}/tests/browser)
    add_test(NAME browser_site COMMAND ${PROJECT_SOURCE_DIR}/scripts/web.sh)
    add_test(NAME browser_packages COMMAND ${QB_NPM} ci --no-audit --no-fund --prefix ${qb_browser_dir})
    set_tests_properties(browser_site PROPERTIES FIXTURES_SETUP qb_browser TIMEOUT 3000)
    set_tests_properties(browser_packages PROPERTIES FIXTURES_SETUP qb_browser TIMEOUT 600)
    foreach(case loads touch sound dump screen lifecycle persists twoTabs purchaseReload glState noWebGL2 failedDownload)
      add_test(NAME browser_${case} COMMAND ${QB_NODE} ${qb_browser_dir}/run.mjs ${case})
      # Alone: the cases steer a live game whose frame rate the other suites would take.
      set_tests_properties(browser_${case} PROPERTIES FIXTURES_REQUIRED qb_browser TIMEOUT 400 RUN_SERIAL ON
                           ENVIRONMENT "QB_CHROMIUM=${QB_CHROMIUM};QB_SIM=$<TARGET_FILE:quorbel-sim>")
    endforeach()
  endif()
endif()

# The desktop window's frame rate, which the browser's budget is measured against
# (tests/browser/budgets.mjs).
add_executable(quorbel-window-fps ${PROJECT_SOURCE_DIR}/cmake/web/window_fps.cpp)
target_link_libraries(quorbel-window-fps PRIVATE qb_app SDL2::SDL2)
