# Renders the items' thumbnails afresh into OUT/ItemsThumbnails with the game just built
# (cmake -DFIRSTAID=<game> -DOUT=<folder> -P Thumbnails.cmake). Without offscreen rendering the
# build goes on with a warning, and the shop's cells show each item's shape in its colours.
file(REMOVE_RECURSE ${OUT}/ItemsThumbnails)
# A sanitizer build's leak report (the GL driver's) would count as a failure here.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        ${FIRSTAID} thumbnails --out ${OUT}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE why)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE ${OUT}/ItemsThumbnails)
  message(WARNING "No item thumbnails, the shop shows the items' shapes: ${why}")
endif()
file(TOUCH ${OUT}/ItemsThumbnails.stamp)
