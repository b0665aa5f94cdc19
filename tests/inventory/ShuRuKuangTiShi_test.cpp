// The inventory's hint window: opened by its name, placed by voucher entry, and what closing it with
// its box ticked writes.
#include "inventory/module/ShuRuKuangTiShi.h"

#include "core/FormRegistry.h"
#include "platform/settings/Settings.h"
#include "support/TestEnvironment.h"
#include "vouchers/entry/ACCT_PubWindows.h"

#include <QCheckBox>

namespace {

// Opens the hint window through the form registry, as a caller knowing only its name would, and
// observes it from outside through its geometry, its loaded state and one stored setting. The tag
// has to be set before closing, because the tag and the box together decide whether closing
// writes.
class HintWindowTest : public testsupport::AppFixture {
protected:
    static std::unique_ptr<QDialog> openHint(const QString& tag)
    {
        std::unique_ptr<QDialog> hint = FormRegistry::Create(QStringLiteral("输入框提示"));
        if (hint) {
            FormRegistry::SetMembers(*hint, {{QStringLiteral("Tag"), tag}});
            hint->show();
        }
        return hint;
    }
    static QString hideMessage()
    {
        return settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage"),
                                    QStringLiteral("<none>"));
    }
};

TEST_F(HintWindowTest, VoucherEntryPlacesTheOpenHintWindow)
{
    auto hint = openHint(QString());
    ASSERT_NE(hint, nullptr);
    // Differs from the expected rectangle in all four values, so the check cannot pass unless the
    // window was really placed.
    hint->setGeometry(400, 300, 500, 400);
    ACCT_Pub::PlaceHintWindow();
    EXPECT_EQ(hint->geometry(), QRect(100, 80, 310, 180));
    EXPECT_NE(hint->findChild<QCheckBox*>(QStringLiteral("Check1")), nullptr);
}

TEST_F(HintWindowTest, OnlyATickedBoxAfterLeavingVoucherEntryTurnsTheVoucherHintOff)
{
    struct Case {
        const char* tag;
        bool ticked;
        bool shown;
        const char* written;
    };
    const Case cases[] = {
        {"Exit_Pz", true, true, "1"},
        {"Exit_Pz", true, false, "1"}, // closed while hidden
        {"Exit_Pz", false, true, "<none>"},
        {"Other", true, true, "<none>"},
        {"", true, true, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.ticked ? " ticked" : "") + (c.shown ? " shown" : ""));
        settings::DeleteSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage"));
        auto hint = openHint(QString::fromLatin1(c.tag));
        ASSERT_NE(hint, nullptr);
        if (!c.shown)
            hint->hide();
        hint->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(c.ticked);
        EXPECT_TRUE(ShuRuKuangTiShi::IsLoaded());
        hint->close();
        // The pointer still owns the window here, so being loaded ends with closing and not with
        // destruction.
        EXPECT_FALSE(ShuRuKuangTiShi::IsLoaded());
        EXPECT_EQ(hideMessage(), QString::fromLatin1(c.written));
    }
}

} // namespace
