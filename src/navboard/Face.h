// The navigation control Face: a picture board that a host window embeds to show the functions of its
// account book's state; a click on a function raises MouseClicked with the function's id. The host sets
// the properties and then calls Change or Modify. Hosts link libqpFace, or load it with QLibrary and
// create the board through the C factory qpFaceCreate, driving it through its properties and methods.
#pragma once

#include <QWidget>
#include <vector>

class QLabel;
namespace face {
struct GroupLayout;
}

#if defined(QPFACE_BUILDING)
#define QPFACE_EXPORT Q_DECL_EXPORT
#else
#define QPFACE_EXPORT Q_DECL_IMPORT
#endif

// The board is made of the control arrays of the original: imgBg, imgFuncDisable(n) / imgFuncEnable(n)
// per function group, imgSubFuncDisable(n) / imgSubFuncEnable(n) and lblSubFunc(n) per slot; each is a
// child widget under that object name, element 0 always present and the others loaded by a build. The
// rest picture of a slot holds the slot's sub-function id in its property "Tag".
class QPFACE_EXPORT Face : public QWidget {
    Q_OBJECT
    Q_PROPERTY(AccountStatusEnum AccountStatus READ AccountStatus WRITE setAccountStatus NOTIFY AccountStatusChanged)
    Q_PROPERTY(bool IsEnterNext READ IsEnterNext WRITE setIsEnterNext NOTIFY IsEnterNextChanged)
    Q_PROPERTY(bool IsFAStarted READ IsFAStarted WRITE setIsFAStarted NOTIFY IsFAStartedChanged)
    Q_PROPERTY(FaceStatusEnum FaceStatus READ FaceStatus WRITE setFaceStatus NOTIFY FaceStatusChanged)

public:
    enum AccountStatusEnum : int {
        ACCTSTATUS_NOTOPENED = 0,
        ACCTSTATUS_INIT = 1,
        ACCTSTATUS_NORMAL = 2,
        ACCTSTATUS_YEARENDPOST = 3,
        BUSISTATUS_INIT = 4,
        BUSISTATUS_NORMAL = 5,
    };
    Q_ENUM(AccountStatusEnum)

    enum FaceStatusEnum : int { FACESTATUS_ACCOUNT = 0, FACESTATUS_BUSINESS = 1 };
    Q_ENUM(FaceStatusEnum)

    enum FunctionEnum : int {
        FUNC_INIT = -1,
        FUNC_MAINTAIN = 0,
        FUNC_VOUCHER = 1,
        FUNC_ACCOUNT = 2,
        FUNC_REPORT = 3,
        FUNC_SETTLEMENT = 4,
        FUNC_PAYMENT = 5,
        FUNC_FIXEDASSERT = 6,
        FUNC_BUSINESS = 7,
    };
    Q_ENUM(FunctionEnum)

    // The value of each is the id of its caption in the control's string table.
    enum SubFunctionEnum : int {
        SUBFUNC_INIT_KJKM = 1, SUBFUNC_INIT_HB = 2, SUBFUNC_INIT_HSXM = 3, SUBFUNC_INIT_ZTXX = 4,
        SUBFUNC_INIT_DQZL = 5, SUBFUNC_INIT_CSSJ = 6, SUBFUNC_INIT_QY = 7,
        SUBFUNC_MAINTAIN_KJKM = 11, SUBFUNC_MAINTAIN_HB = 12, SUBFUNC_MAINTAIN_HSXM = 13, SUBFUNC_MAINTAIN_ZTXX = 14,
        SUBFUNC_MAINTAIN_KJQJ = 15, SUBFUNC_MAINTAIN_DQZL = 16,
        SUBFUNC_VCH_PZLR = 21, SUBFUNC_VCH_PZGZ = 22, SUBFUNC_VCH_PZHZ = 23, SUBFUNC_VCH_PZCX = 24,
        SUBFUNC_VCH_ENTERNEXT = 25,
        SUBFUNC_ACCT_ZZ = 31, SUBFUNC_ACCT_MXZ = 32, SUBFUNC_ACCT_DLZ = 33, SUBFUNC_ACCT_ZZSL = 34,
        SUBFUNC_ACCT_MXZSL = 35, SUBFUNC_ACCT_YEB = 36, SUBFUNC_ACCT_RJZ = 37,
        SUBFUNC_RPT_BB = 41,
        SUBFUNC_SETTLE_QMTH = 51, SUBFUNC_SETTLE_ZDZZ = 52, SUBFUNC_SETTLE_QMJZ = 53, SUBFUNC_SETTLE_NZGZ = 54,
        SUBFUNC_PAY_HSBF = 61, SUBFUNC_PAY_SJBD = 62, SUBFUNC_PAY_BBSC = 63, SUBFUNC_PAY_FYFP = 64,
        SUBFUNC_FA_CSSJ = 701, SUBFUNC_FA_QY = 702,
        SUBFUNC_FA_ZLLR = 711, SUBFUNC_FA_ZLCX = 712, SUBFUNC_FA_JTZJ = 713, SUBFUNC_FA_BBSC = 714,
        SUBFUNC_BUSI_JXC = 81,
        SUBFUNC_BUSI_INIT_CHLB = 801, SUBFUNC_BUSI_INIT_CHBM = 802, SUBFUNC_BUSI_INIT_CFDD = 803,
        SUBFUNC_BUSI_INIT_CSXX = 804, SUBFUNC_BUSI_INIT_CSSJ = 805, SUBFUNC_BUSI_INIT_QY = 806,
        SUBFUNC_BUSI_BASE_CHLB = 811, SUBFUNC_BUSI_BASE_CHBM = 812, SUBFUNC_BUSI_BASE_CFDD = 813,
        SUBFUNC_BUSI_BASE_CSXX = 814,
        SUBFUNC_BUSI_PURCHASE_JHDD = 821, SUBFUNC_BUSI_PURCHASE_GHD = 822, SUBFUNC_BUSI_PURCHASE_FKD = 823,
        SUBFUNC_BUSI_PURCHASE_RKD = 824, SUBFUNC_BUSI_PURCHASE_THD = 825,
        SUBFUNC_BUSI_SALE_XSDD = 831, SUBFUNC_BUSI_SALE_XSD = 832, SUBFUNC_BUSI_SALE_SKD = 833,
        SUBFUNC_BUSI_SALE_THD = 834, SUBFUNC_BUSI_SALE_XKXS = 835,
        SUBFUNC_BUSI_STOCK_LLD = 841, SUBFUNC_BUSI_STOCK_TLD = 842, SUBFUNC_BUSI_STOCK_CPRK = 843,
        SUBFUNC_BUSI_STOCK_CKDB = 844, SUBFUNC_BUSI_STOCK_CKBD = 845, SUBFUNC_BUSI_STOCK_KCPD = 846,
        SUBFUNC_BUSI_STOCK_CHTJ = 847,
        SUBFUNC_BUSI_POST_GZ = 851, SUBFUNC_BUSI_POST_JZCB = 852,
        SUBFUNC_BUSI_RPT_CG = 861, SUBFUNC_BUSI_RPT_XS = 862, SUBFUNC_BUSI_RPT_KC = 863,
    };
    Q_ENUM(SubFunctionEnum)

    // The error that Change and Modify raise for a face state that does not fit the book's state.
    static constexpr int kStateMismatchError = static_cast<int>(0x80040001u);

    explicit Face(QWidget* parent = nullptr);
    ~Face() override;

    AccountStatusEnum AccountStatus() const { return accountStatus_; }
    void setAccountStatus(AccountStatusEnum value);
    bool IsEnterNext() const { return isEnterNext_; }
    void setIsEnterNext(bool value);
    bool IsFAStarted() const { return isFAStarted_; }
    void setIsFAStarted(bool value);
    FaceStatusEnum FaceStatus() const { return faceStatus_; }
    void setFaceStatus(FaceStatusEnum value);

    QSize sizeHint() const override { return {640, 480}; }

    // Both rebuild the board; an inconsistent face state empties it, resets both states and raises
    // errors::NumberedError kStateMismatchError from source "qpFace".
    Q_INVOKABLE void Change();
    Q_INVOKABLE void Modify(int vFunc = FUNC_ACCOUNT);

signals:
    void MouseClicked(int SubFuncIndex);
    void AccountStatusChanged();
    void IsEnterNextChanged();
    void IsFAStartedChanged();
    void FaceStatusChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    face::GroupLayout GetGroupLayout(int group) const;
    void BuildFace(int groupToSelect);
    void SelectGroup(int group);
    void ArrangeSubFunctions(int group);
    void HighlightLabel(int slot);

    bool isConsistent() const;
    bool isInitState() const;
    void rebuild(int groupToSelect);
    void unloadElements();
    QLabel* newElement(const QString& array, int index, bool caption = false);
    void loadElements(std::vector<QLabel*>& array, const QString& name, int count, bool caption = false);
    int slotOfRestPicture(const QPoint& pos) const;
    int slotOfCaption(const QPoint& pos) const;
    int groupOfUnselectedPicture(const QPoint& pos) const;

    AccountStatusEnum accountStatus_ = ACCTSTATUS_NOTOPENED;
    FaceStatusEnum faceStatus_ = FACESTATUS_ACCOUNT;
    bool isEnterNext_ = false;
    bool isFAStarted_ = false;
    bool pressed_ = false; // the left button went down on a rest picture and has not come up yet
    int pressedSlot_ = -1;

    QLabel* imgBg_ = nullptr;
    std::vector<QLabel*> imgFuncDisable_;
    std::vector<QLabel*> imgFuncEnable_;
    std::vector<QLabel*> imgSubFuncDisable_;
    std::vector<QLabel*> imgSubFuncEnable_;
    std::vector<QLabel*> lblSubFunc_;
};

// The factory for hosts that load the library at run time: a new Face owned by parent.
extern "C" QPFACE_EXPORT QWidget* qpFaceCreate(QWidget* parent);
