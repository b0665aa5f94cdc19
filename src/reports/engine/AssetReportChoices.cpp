#include "reports/engine/AssetReportChoices.h"

namespace AssetReportChoices {

namespace {

const char* const kEntries[] = {"固定资产清单",         "固定资产增减表",         "固定资产变动情况表",
                                "折旧费用分配表（分部门） ", "折旧费用分配表（分类别）", "固定资产使用情况分析表",
                                "固定资产构成分析表",   "固定资产价值结构分析表", "固定资产折旧表"};
const char* const kRows[] = {"gdzcmxb",     "gdzczjb",   "gdzcbdqkb",   "gdzcfybmb",  "gdzcfylbb",
                             "gdzcsyqkfxb", "gdzcgcfxb", "gdzcjzjgfxb", "gdzczhejiub"};

} // namespace

QStringList Entries()
{
    QStringList entries;
    for (const char* entry : kEntries)
        entries << QString::fromUtf8(entry);
    return entries;
}

QString SettingsRow(int code, bool variant)
{
    if (variant && code == 2)
        return QStringLiteral("GDZC_bdqkmxb");
    if (variant && code == 8)
        return QStringLiteral("GDZC_zjhzb");
    return code >= 0 && code <= 8 ? QString::fromLatin1(kRows[code]) : QString();
}

} // namespace AssetReportChoices
