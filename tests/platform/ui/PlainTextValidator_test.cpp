// The key filter of summary, name and code boxes: control characters typed or pasted in are dropped
// where they come, the cursor stays after what was inserted.
#include "platform/ui/PlainTextValidator.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(PlainTextValidator, DropsEveryControlCharacterOfAPaste)
{
    const struct {
        const char* what;
        QString pasted;
        QString kept;
    } cases[] = {
        {"tab", QStringLiteral("收到\t货款"), QStringLiteral("收到货款")},
        {"0x01 and DEL", QStringLiteral("\x01收到\x7f货款"), QStringLiteral("收到货款")},
        {"line breaks", QStringLiteral("收到货款\r\n"), QStringLiteral("收到货款")},
        {"escape and a C1 control", QStringLiteral("\x1b收到\u0085货款"), QStringLiteral("收到货款")},
        {"blanks and wide letters stay", QStringLiteral("收到 Ａ公司　货款"), QStringLiteral("收到 Ａ公司　货款")},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        box.setValidator(new ui::PlainTextValidator(&box));
        box.setText(QStringLiteral("[]"));
        box.setCursorPosition(1);
        box.insert(c.pasted);
        EXPECT_EQ(box.text(), u'[' + c.kept + u']') << c.what;
        EXPECT_EQ(box.cursorPosition(), 1 + c.kept.size()) << c.what;
    }
}
