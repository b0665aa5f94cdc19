// The navigation control as a host uses it: libqpFace loaded at run time, a Face made by its factory,
// driven through its properties, methods and mouse, and judged by its constituent controls (which
// slots show, where, with which captions and tags), never by pixels.
#include "platform/error/NumberedError.h"

#include <QLabel>
#include <QLibrary>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The library is loaded at run time and no header of it is included, so the values are repeated
// here. They must stay equal to the control's AccountStatusEnum; the int base lets them pass
// straight into setProperty.
enum : int { NOTOPENED = 0, ACCT_INIT = 1, ACCT_NORMAL = 2, ACCT_YEAREND = 3, BUSI_INIT = 4, BUSI_NORMAL = 5 };
// Values of the FaceStatus property, repeated for the same reason.
enum : int { ACCOUNT_FACE = 0, BUSINESS_FACE = 1 };

using FactoryFunction = QWidget* (*)(QWidget*);

// Resolves the factory by its exported name on the first call and keeps the result, a null one
// included. Resolving loads the library, and later calls reuse both.
FactoryFunction factory()
{
    static QLibrary library(QStringLiteral(QPFACE_LIBRARY));
    static const auto create = reinterpret_cast<FactoryFunction>(library.resolve("qpFaceCreate"));
    return create;
}

// Gives each test its own control and reaches it through Qt's meta-object and object names alone,
// so the tests need nothing from Face at compile time.
class FaceHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(factory(), nullptr) << "libqpFace or its factory not found";
        face.reset(factory()(nullptr));
        ASSERT_NE(face, nullptr);
        // 640 x 480 is the size of the background picture, so it starts at the control's top left
        // corner.
        face->resize(640, 480);
        // isVisible() is false for children of a hidden widget, so without this shown() would
        // report nothing at all.
        face->show();
    }

    // Sets the four inputs without building anything; Change or Modify has to follow. The
    // properties are written one by one, so mismatched pairs can occur in between, and they are
    // judged at the next build. setProperty returns false for an undeclared name, which catches a
    // misspelt or missing property.
    void setState(int faceStatus, int accountStatus, bool enterNext = false, bool faStarted = false)
    {
        ASSERT_TRUE(face->setProperty("FaceStatus", faceStatus));
        ASSERT_TRUE(face->setProperty("AccountStatus", accountStatus));
        ASSERT_TRUE(face->setProperty("IsEnterNext", enterNext));
        ASSERT_TRUE(face->setProperty("IsFAStarted", faStarted));
    }
    // invokeMethod returns false when no slot of that name and signature exists, so these wrappers
    // also check that the control offers the method.
    void change() { ASSERT_TRUE(QMetaObject::invokeMethod(face.get(), "Change")); }
    void modify(int vFunc) { ASSERT_TRUE(QMetaObject::invokeMethod(face.get(), "Modify", Q_ARG(int, vFunc))); }
    // Called without an argument, which the control must accept as a form of its own; the test of
    // Modify expects it to select group 2.
    void modify() { ASSERT_TRUE(QMetaObject::invokeMethod(face.get(), "Modify")); }

    // Children are named like array elements, for example "imgSubFuncDisable(4)". Returns null for
    // an index that is not loaded.
    QLabel* element(const char* array, int index) const
    {
        return face->findChild<QLabel*>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    }
    // For slots, "Disable" is the picture at rest and "Enable" the one shown while the mouse is
    // down. For groups the same endings mean unselected and selected.
    QLabel* rest(int slot) const { return element("imgSubFuncDisable", slot); }
    QLabel* pressedPicture(int slot) const { return element("imgSubFuncEnable", slot); }
    QLabel* caption(int slot) const { return element("lblSubFunc", slot); }
    QLabel* background() const { return face->findChild<QLabel*>(QStringLiteral("imgBg")); }

    // Accepts null, so an element that is not loaded counts as not shown.
    static bool shown(const QLabel* label) { return label && label->isVisible(); }

    // Counts from index 0 up to the first missing element, so it relies on indices without gaps.
    int countOf(const char* array) const
    {
        int n = 0;
        while (element(array, n))
            ++n;
        return n;
    }

    // The slots whose rest picture shows, in slot order.
    std::vector<int> shownSlots() const
    {
        std::vector<int> slotsShown;
        for (int s = 0; rest(s); ++s)
            if (shown(rest(s)))
                slotsShown.push_back(s);
        return slotsShown;
    }
    QStringList shownCaptions() const
    {
        QStringList texts;
        for (int s : shownSlots())
            texts << caption(s)->text();
        return texts;
    }
    std::vector<int> shownTags() const
    {
        std::vector<int> tags;
        // Tag carries the function number that a click on the slot reports through MouseClicked.
        for (int s : shownSlots())
            tags.push_back(rest(s)->property("Tag").toInt());
        return tags;
    }
    // Rows x columns of the shown slots, counted from their distinct tops and lefts.
    QSize grid() const
    {
        QSet<int> tops;
        QSet<int> lefts;
        for (int s : shownSlots()) {
            tops.insert(rest(s)->y());
            lefts.insert(rest(s)->x());
        }
        // Width holds the columns and height the rows: five items in rows of three and two give
        // {3, 2}.
        return {int(lefts.size()), int(tops.size())};
    }
    // The selected group: the one whose selected picture shows; -2 when none does.
    int selectedGroup() const
    {
        for (int m = 0; element("imgFuncEnable", m); ++m)
            if (shown(element("imgFuncEnable", m)))
                return m;
        // -2 rather than -1, because -1 is FUNC_INIT in the control's own enumeration.
        return -2;
    }
    // A group shows either its unselected or its selected picture; joining the two with || counts
    // it once.
    int shownGroupButtons() const
    {
        int n = 0;
        for (int m = 0; element("imgFuncDisable", m); ++m)
            n += shown(element("imgFuncDisable", m)) || shown(element("imgFuncEnable", m));
        return n;
    }

    // The events go to the control itself, in its own coordinates, and not to the label under the
    // point, so the control has to find out what was hit.
    void click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(face.get(), button, {}, at);
        QTest::mouseRelease(face.get(), button, {}, at);
    }
    // Sends a move with no button held. Qt passes such moves on only to widgets with mouse
    // tracking switched on, so this also depends on the control having enabled it.
    void hover(const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, face->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(face.get(), &move);
    }
    static QPoint centre(const QLabel* label) { return label->geometry().center(); }

    // Made without a parent, so the test owns the control and deletes it.
    std::unique_ptr<QWidget> face;
};

// Containers address the control by these names and numbers, so they are a contract. The key
// counts catch added or dropped values, and one key per enumeration catches shifted numbering.
TEST_F(FaceHost, DeclaresTheControlsPropertiesAndEnumerations)
{
    const QMetaObject* meta = face->metaObject();
    EXPECT_STREQ(meta->className(), "Face");
    const struct {
        const char* name;
        int keys;
        const char* key;
        int value;
    } enums[] = {
        {"AccountStatusEnum", 6, "BUSISTATUS_NORMAL", 5},
        {"FaceStatusEnum", 2, "FACESTATUS_BUSINESS", 1},
        {"FunctionEnum", 9, "FUNC_INIT", -1},
        {"SubFunctionEnum", 73, "SUBFUNC_SETTLE_NZGZ", 54},
    };
    for (const auto& e : enums) {
        SCOPED_TRACE(e.name);
        const int index = meta->indexOfEnumerator(e.name);
        ASSERT_GE(index, 0);
        EXPECT_EQ(meta->enumerator(index).keyCount(), e.keys);
        EXPECT_EQ(meta->enumerator(index).keyToValue(e.key), e.value);
    }
    EXPECT_EQ(meta->enumerator(meta->indexOfEnumerator("SubFunctionEnum")).keyToValue("SUBFUNC_BUSI_RPT_KC"), 863);

    // fresh: no book, the accounting face, both switches off
    EXPECT_EQ(face->property("AccountStatus").toInt(), NOTOPENED);
    EXPECT_EQ(face->property("FaceStatus").toInt(), ACCOUNT_FACE);
    EXPECT_FALSE(face->property("IsEnterNext").toBool());
    EXPECT_FALSE(face->property("IsFAStarted").toBool());

    // every write tells the container, and the enumerations take their names too
    for (const char* property : {"AccountStatus", "FaceStatus", "IsEnterNext", "IsFAStarted"}) {
        SCOPED_TRACE(property);
        // "2" is the prefix that the SIGNAL macro puts before a signature; it is added by hand
        // because the property name is known only at run time.
        QSignalSpy told(face.get(), QByteArray("2") + property + "Changed()");
        ASSERT_TRUE(told.isValid());
        face->setProperty(property, 1);
        // The same value again on purpose: the change signal must come for every write, not just
        // for a different value, hence a count of two.
        face->setProperty(property, 1);
        EXPECT_EQ(told.count(), 2);
    }
    ASSERT_TRUE(face->setProperty("AccountStatus", "ACCTSTATUS_YEARENDPOST"));
    EXPECT_EQ(face->property("AccountStatus").toInt(), ACCT_YEAREND);
}

TEST_F(FaceHost, WithoutABookOnlyTheBackgroundShows)
{
    // Builds a full face first, so that the empty state has loaded elements to remove.
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    change();
    setState(ACCOUNT_FACE, NOTOPENED);
    change();
    EXPECT_TRUE(shown(background()));
    EXPECT_EQ(background()->size(), QSize(640, 480));
    for (const char* array : {"imgFuncDisable", "imgFuncEnable", "imgSubFuncDisable", "imgSubFuncEnable", "lblSubFunc"}) {
        SCOPED_TRACE(array);
        // Element 0 of each array stays as a hidden remainder and is not unloaded, hence 1 and not
        // 0.
        EXPECT_EQ(countOf(array), 1) << "loaded elements are unloaded";
        EXPECT_FALSE(shown(element(array, 0)));
    }
}

// During initialisation a single tall picture stands in for the group buttons. Seven items fill
// rows of 3, 3 and 1, giving a {3, 3} grid, and six fill two rows, giving {3, 2}. The picture
// counts as group 0 already selected, so clicking it neither raises a function nor changes the
// slots.
TEST_F(FaceHost, TheInitialisationStatesShowOneSelectedPictureAndTheSetUpItems)
{
    const struct {
        const char* name;
        int faceStatus;
        int accountStatus;
        QStringList captions;
        QSize grid;
    } cases[] = {
        {"books", ACCOUNT_FACE, ACCT_INIT,
         {"会计科目", "货币", "核算项目", "账套选项", "地区资料", "总账及明细账数据", "启用账套"}, {3, 3}},
        {"inventory", BUSINESS_FACE, BUSI_INIT,
         {"存货类别", "存货编码", "存放地点", "初始信息", "初始数据", "启用进销存"}, {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setState(c.faceStatus, c.accountStatus);
        modify(3); // the group asked for does not matter here
        EXPECT_EQ(shownGroupButtons(), 1);
        EXPECT_EQ(selectedGroup(), 0);
        EXPECT_EQ(element("imgFuncEnable", 0)->size(), QSize(55, 175));
        EXPECT_EQ(shownCaptions(), c.captions);
        EXPECT_EQ(grid(), c.grid);
        EXPECT_EQ(shownTags().front(), c.faceStatus == BUSINESS_FACE ? 801 : 1);

        QSignalSpy clicked(face.get(), SIGNAL(MouseClicked(int)));
        const auto before = shownSlots();
        click(centre(element("imgFuncEnable", 0)));
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_EQ(shownSlots(), before);
        EXPECT_EQ(selectedGroup(), 0);
    }
}

// A number without a usable group falls back to group 2, as do a missing argument and FUNC_INIT
// outside initialisation. Each group has its own run of slot indices: on the accounting face,
// group 2 uses 11 to 17 and group 5 uses 22 to 25. The business face numbers its slots
// differently, so its group 2 uses 9 to 13.
TEST_F(FaceHost, ModifySelectsTheGroupAskedForOrTheBooksGroup)
{
    const struct {
        const char* name;
        int faceStatus;
        int accountStatus;
        std::optional<int> vFunc;
        int selected;
        int firstSlot;
        int lastSlot;
    } cases[] = {
        {"Modify(9)", ACCOUNT_FACE, ACCT_NORMAL, 9, 2, 11, 17},
        {"Modify(-2)", ACCOUNT_FACE, ACCT_NORMAL, -2, 2, 11, 17},
        {"Modify()", ACCOUNT_FACE, ACCT_NORMAL, std::nullopt, 2, 11, 17},
        {"Modify(FUNC_INIT) outside initialisation", ACCOUNT_FACE, ACCT_NORMAL, -1, 2, 11, 17},
        {"Modify(FUNC_PAYMENT)", ACCOUNT_FACE, ACCT_YEAREND, 5, 5, 22, 25},
        {"Modify(7)", ACCOUNT_FACE, ACCT_NORMAL, 7, 7, 32, 32},
        {"business Modify(6) has no layout", BUSINESS_FACE, BUSI_NORMAL, 6, 2, 9, 13},
        {"business Modify(7) has no layout", BUSINESS_FACE, BUSI_NORMAL, 7, 2, 9, 13},
        {"business Modify(3)", BUSINESS_FACE, BUSI_NORMAL, 3, 3, 14, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setState(c.faceStatus, c.accountStatus);
        if (c.vFunc)
            modify(*c.vFunc);
        else
            modify();
        EXPECT_EQ(selectedGroup(), c.selected);
        const auto slotsShown = shownSlots();
        ASSERT_FALSE(slotsShown.empty());
        EXPECT_EQ(slotsShown.front(), c.firstSlot);
        EXPECT_EQ(slotsShown.back(), c.lastSlot);
        // Slots are collected in ascending order, so a matching size proves there are no gaps: 17
        // - 11 + 1 = 7.
        EXPECT_EQ(int(slotsShown.size()), c.lastSlot - c.firstSlot + 1);
    }
    // Back to the accounting face, since the last case left the business one. Change takes no
    // group and must select the same default.
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    change();
    EXPECT_EQ(selectedGroup(), 2);
    EXPECT_EQ(shownCaptions(), QStringList({"总账", "明细账", "多栏账", "数量总账", "数量明细账", "总账余额表", "日记账"}));
}

// IsEnterNext adds a fifth voucher item, which widens the grid from two columns to three.
// IsFAStarted exchanges the whole asset group, set-up items 701 and 702 for working items 711 to
// 714.
TEST_F(FaceHost, TheSwitchesChooseTheItemsOfTheVoucherAndAssetGroups)
{
    const struct {
        const char* name;
        bool enterNext;
        bool faStarted;
        int group;
        QStringList captions;
        std::vector<int> tags;
        QSize grid;
    } cases[] = {
        {"vouchers", false, false, 1, {"凭证录入", "凭证过账", "凭证汇总", "凭证查询"}, {21, 22, 23, 24}, {2, 2}},
        {"vouchers of the next year", true, false, 1,
         {"凭证录入", "凭证过账", "凭证汇总", "凭证查询", "录入下一年凭证"}, {21, 22, 23, 24, 25}, {3, 2}},
        {"assets not started", false, false, 6, {"初始数据", "启用固定资产"}, {701, 702}, {2, 1}},
        {"assets started", false, true, 6, {"资料录入", "资料查询", "计提折旧", "报表输出"}, {711, 712, 713, 714}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setState(ACCOUNT_FACE, ACCT_NORMAL, c.enterNext, c.faStarted);
        modify(c.group);
        EXPECT_EQ(shownCaptions(), c.captions);
        EXPECT_EQ(shownTags(), c.tags);
        EXPECT_EQ(grid(), c.grid);
    }
}

// Slot 21 serves two functions: 53, closing, in a normal period and 54 at year end. Caption and
// tag change while the picture stays.
TEST_F(FaceHost, YearEndPostingTakesThePlaceOfClosing)
{
    setState(ACCOUNT_FACE, ACCT_YEAREND);
    modify(4);
    EXPECT_EQ(shownCaptions(), QStringList({"期末调汇", "自动转账", "年终过账"}));
    EXPECT_EQ(rest(21)->property("Tag").toInt(), 54);
    EXPECT_EQ(rest(21)->size(), QSize(55, 55)) << "closing's pictures";
    EXPECT_FALSE(rest(21)->pixmap().isNull());

    QSignalSpy clicked(face.get(), SIGNAL(MouseClicked(int)));
    click(centre(rest(21)));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 54);

    // Going back proves that the tag is set anew on a rebuild and does not keep 54.
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    modify(4);
    EXPECT_EQ(shownTags(), std::vector<int>({51, 52, 53}));
}

// The business face has its own counts, 6 groups and 26 slots, and its buttons start 156 below the
// top of the background instead of 120. They follow at a pitch of 28 + 5 = 33, so the last one
// stands at 156 + 5 * 33 = 321. A selected picture sits one pixel right and down of the unselected
// one.
TEST_F(FaceHost, TheBusinessFaceShowsSixGroupsBelowTheTallerOffset)
{
    setState(BUSINESS_FACE, BUSI_NORMAL);
    modify(1);
    EXPECT_EQ(countOf("imgFuncDisable"), 6);
    EXPECT_EQ(countOf("imgSubFuncDisable"), 26);
    EXPECT_EQ(shownGroupButtons(), 6);
    EXPECT_EQ(shownCaptions(), QStringList({"进货订单", "购 货 单", "付 款 单", "入 库 单", "退 货 单"}));
    const QPoint bg = background()->pos();
    for (int m = 0; m < 6; ++m) {
        SCOPED_TRACE(m);
        QLabel* unselected = element("imgFuncDisable", m);
        EXPECT_EQ(unselected->size(), QSize(120, 28));
        EXPECT_EQ(unselected->pos(), bg + QPoint(60, 156 + m * (5 + 28)));
        EXPECT_EQ(element("imgFuncEnable", m)->pos(), unselected->pos() + QPoint(1, 1));
    }
}

// A business face with an accounting status is refused by both Change and Modify. Before the error
// leaves the control, both properties are set back to 0 and the loaded elements are removed, so a
// host that catches it holds an empty but usable control.
TEST_F(FaceHost, AFaceThatDoesNotFitTheBookIsRefusedAndEmptied)
{
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    change();
    for (const bool viaModify : {false, true}) {
        SCOPED_TRACE(viaModify ? "Modify" : "Change");
        setState(BUSINESS_FACE, ACCT_NORMAL);
        // Created after setState, so the single signal counted below is the control's own reset of
        // AccountStatus.
        QSignalSpy told(face.get(), SIGNAL(AccountStatusChanged()));
        try {
            if (viaModify)
                QMetaObject::invokeMethod(face.get(), "Modify", Q_ARG(int, 1));
            else
                QMetaObject::invokeMethod(face.get(), "Change");
            ADD_FAILURE() << "no error raised";
        } catch (const errors::NumberedError& e) {
            // The number is negative as a signed value; the cast allows a comparison with the
            // usual hexadecimal form.
            EXPECT_EQ(static_cast<unsigned>(e.number()), 0x80040001u);
            EXPECT_EQ(e.source(), QStringLiteral("qpFace"));
            EXPECT_EQ(e.description(), QStringLiteral("界面状态参数与账套状态参数不匹配"));
        }
        EXPECT_EQ(face->property("AccountStatus").toInt(), 0);
        EXPECT_EQ(face->property("FaceStatus").toInt(), 0);
        EXPECT_EQ(told.count(), 1);
        EXPECT_EQ(countOf("imgSubFuncDisable"), 1);
        EXPECT_TRUE(shownSlots().empty());
        EXPECT_EQ(shownGroupButtons(), 0);
    }
}

TEST_F(FaceHost, SlotsAndCaptionsStandWhereTheLayoutPutsThem)
{
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    modify(1); // vouchers: 2 x 2 of 52 x 53 pictures
    const QPoint bg = background()->pos();
    const int width = rest(6)->width();
    const int height = rest(6)->height();
    // Caption height depends on the font in use, so it is measured and fed into the formula
    // instead of being fixed.
    const int captionHeight = caption(6)->height();
    ASSERT_EQ(width, 52);
    ASSERT_EQ(height, 53);
    ASSERT_GT(captionHeight, 0);
    // The slots share an area of 335 x 268 with equal gaps around and between them: two columns
    // leave three gaps, (335 - 104) / 3 = 77. The vertical gap h is found the same way, with a
    // cell being picture, 10 pixels and caption.
    const int d = (335 - 2 * width) / 3;
    const int h = (268 - 2 * (height + 10 + captionHeight)) / 3;
    EXPECT_EQ(d, 77);
    for (int s = 6; s <= 9; ++s) {
        SCOPED_TRACE(s);
        // Slots fill row by row: slot 8 is row 1, column 0, and slot 9 is row 1, column 1, with x
        // = 200 + 77 * 2 + 52 = 406 from the background.
        const int i = (s - 6) / 2;
        const int j = (s - 6) % 2;
        const QPoint at = bg + QPoint(200 + d * (j + 1) + width * j, 116 + h * (i + 1) + (height + 10 + captionHeight) * i);
        EXPECT_EQ(rest(s)->pos(), at);
        EXPECT_EQ(pressedPicture(s)->pos(), at + QPoint(1, 1));
        EXPECT_EQ(caption(s)->pos(), at + QPoint((width - caption(s)->width()) / 2, height + 10));
    }
    for (int m = 0; m < 8; ++m)
        EXPECT_EQ(element("imgFuncDisable", m)->pos(), bg + QPoint(60, 120 + m * 33));

    // a larger control centres the background; the buttons stay until the next build
    const QPoint restBefore = rest(6)->pos();
    const QPoint groupBefore = element("imgFuncDisable", 3)->pos();
    // Centring gives (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
    face->resize(800, 600);
    EXPECT_EQ(background()->pos(), QPoint(80, 60));
    EXPECT_EQ(rest(6)->pos(), restBefore);
    EXPECT_EQ(element("imgFuncDisable", 3)->pos(), groupBefore);
    change();
    // Change has selected group 2, so the vouchers must be brought back before slot 6 is compared.
    modify(1);
    EXPECT_EQ(rest(6)->pos(), restBefore + QPoint(80, 60));
    EXPECT_EQ(element("imgFuncDisable", 3)->pos(), groupBefore + QPoint(80, 60));
}

// The press only swaps the rest picture for the pressed one; the release swaps them back and
// raises the function. Slot 4 carries number 15.
TEST_F(FaceHost, AClickOnAPictureRaisesTheFunctionOnceOnRelease)
{
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    modify(0);
    QSignalSpy clicked(face.get(), SIGNAL(MouseClicked(int)));
    // Fixed before the press, because the rest picture is hidden while the button is down.
    const QPoint at = centre(rest(4));

    QTest::mousePress(face.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(shown(rest(4)));
    EXPECT_TRUE(shown(pressedPicture(4)));
    QTest::mouseRelease(face.get(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 15);
    EXPECT_TRUE(shown(rest(4)));
    EXPECT_FALSE(shown(pressedPicture(4)));

    click(at, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 1) << "other buttons do nothing";
    QTest::mouseRelease(face.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicked.count(), 1) << "a release without a press";

    // a double click comes as press, release, double click, release
    click(at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, face->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    // QWidget's default double-click handler forwards to mousePressEvent, so a control that left
    // it alone would raise a third click on the release that follows.
    QCoreApplication::sendEvent(face.get(), &second);
    QTest::mouseRelease(face.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicked.count(), 2) << "the second press of a double click is no new press";
}

// Captions have no pressed picture to show, so the function, 63 for slot 24, comes with the press
// itself. The release after it must not raise it a second time.
TEST_F(FaceHost, APressOnACaptionRaisesTheFunctionAtOnce)
{
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    modify(5);
    QSignalSpy clicked(face.get(), SIGNAL(MouseClicked(int)));
    QTest::mousePress(face.get(), Qt::LeftButton, {}, centre(caption(24)));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 63);
    QTest::mouseRelease(face.get(), Qt::LeftButton, {}, centre(caption(24)));
    EXPECT_EQ(clicked.count(), 1);
}

// Changing groups is handled inside the control: the old group gets its unselected picture back,
// the new one's slots appear, and the host receives no MouseClicked because no function was
// chosen.
TEST_F(FaceHost, AClickOnAnotherGroupSelectsItAndOnTheSelectedOneNothing)
{
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    change();
    QSignalSpy clicked(face.get(), SIGNAL(MouseClicked(int)));
    click(centre(element("imgFuncEnable", 2)));
    EXPECT_EQ(selectedGroup(), 2);
    EXPECT_EQ(shownSlots().front(), 11);

    click(centre(element("imgFuncDisable", 4)));
    EXPECT_EQ(selectedGroup(), 4);
    EXPECT_FALSE(shown(element("imgFuncDisable", 4)));
    EXPECT_TRUE(shown(element("imgFuncDisable", 2)));
    EXPECT_EQ(shownTags(), std::vector<int>({51, 52, 53}));
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(FaceHost, HoverMarksOneCaption)
{
    setState(ACCOUNT_FACE, ACCT_NORMAL);
    change();
    // Marked needs both blue and underline, plain needs both black and no underline, so a caption
    // changed halfway fails either check.
    const auto isMarked = [](const QLabel* label) {
        return label->palette().color(QPalette::WindowText) == QColor(Qt::blue) && label->font().underline();
    };
    const auto isPlain = [](const QLabel* label) {
        return label->palette().color(QPalette::WindowText) == QColor(Qt::black) && !label->font().underline();
    };
    // Pointing at a picture marks the caption of the same slot. The loop covers the whole run of
    // group 2, so a second marked caption would be noticed.
    hover(centre(rest(13)));
    for (int s = 11; s <= 17; ++s)
        EXPECT_TRUE(s == 13 ? isMarked(caption(s)) : isPlain(caption(s))) << s;
    hover(centre(caption(16)));
    EXPECT_TRUE(isMarked(caption(16)));
    EXPECT_TRUE(isPlain(caption(13)));
    // This point lies left of the group buttons, which start at x = 60, so it hits neither a
    // button nor a slot; the last mark stays.
    hover(background()->pos() + QPoint(10, 470)); // the background changes nothing
    EXPECT_TRUE(isMarked(caption(16)));
    change();
    EXPECT_TRUE(isPlain(caption(0)));
}

} // namespace
