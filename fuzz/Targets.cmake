# Included at the end of the project's project() call (scripts/fuzz passes it as
# CMAKE_PROJECT_INCLUDE): once the whole project is defined, the fuzz targets are added beside it.
# A deferred call reads its arguments when it runs, so the path is written into it now.
cmake_language(EVAL CODE "cmake_language(DEFER CALL include [[${CMAKE_CURRENT_LIST_DIR}/Fuzzers.cmake]])")
