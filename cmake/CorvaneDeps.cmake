# Every library comes from Debian packages; test.sh installs them. Nothing is downloaded here.
set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Svg)
# The lock keys' state comes from the X server's keyboard extension, which libX11 speaks.
find_package(X11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
find_path(SHAPELIB_INCLUDE_DIR shapefil.h REQUIRED)
find_library(SHAPELIB_LIBRARY shp REQUIRED)
add_library(corvane_shapelib INTERFACE)
target_include_directories(corvane_shapelib INTERFACE ${SHAPELIB_INCLUDE_DIR})
target_link_libraries(corvane_shapelib INTERFACE ${SHAPELIB_LIBRARY})
