# Every library comes from Debian packages; test.sh installs them. Nothing is downloaded here.
set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Svg)
# The lock keys' state comes from the X server's keyboard extension, which libX11 speaks.
find_package(X11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
# The server engine for books that several operators share.
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(PXLIB REQUIRED IMPORTED_TARGET pxlib)
find_path(SHAPELIB_INCLUDE_DIR shapefil.h REQUIRED)
find_library(SHAPELIB_LIBRARY shp REQUIRED)
add_library(corvane_shapelib INTERFACE)
target_include_directories(corvane_shapelib INTERFACE ${SHAPELIB_INCLUDE_DIR})
target_link_libraries(corvane_shapelib INTERFACE ${SHAPELIB_LIBRARY})
# A printer's paper sources come from CUPS, the print system under Qt's own printing.
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
add_library(corvane_cups INTERFACE)
target_include_directories(corvane_cups INTERFACE ${CUPS_INCLUDE_DIR})
target_link_libraries(corvane_cups INTERFACE ${CUPS_LIBRARY})
