add_library(corvane_warnings INTERFACE)
target_compile_options(corvane_warnings INTERFACE -Wall -Wextra)

# One precompiled header for every target that sees Qt.
function(corvane_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDate>
    <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList> <QtCore/QMap>
    <memory> <optional> <string> <vector> <functional>)
endfunction()
