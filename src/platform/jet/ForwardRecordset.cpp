#include "platform/jet/ForwardRecordset.h"

namespace jet {

void ForwardRecordset::unsupported()
{
    throw JetError(3251, QStringLiteral("操作对于该类型的对象不支持（只进记录集只能向后移动）。"));
}

void ForwardRecordset::readOnly() { throw JetError(3027, QStringLiteral("不能更新。数据库或对象为只读。")); }

void ForwardRecordset::requireOpen() const
{
    if (!open_)
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（记录集已关闭）。"));
}

void ForwardRecordset::start()
{
    onRow_ = fetchRow();
    read_ = onRow_ ? 1 : 0;
}

void ForwardRecordset::moveNext()
{
    requireOpen();
    if (!onRow_)
        throw JetError(3021, QStringLiteral("无当前记录。"));
    onRow_ = fetchRow();
    read_ += onRow_ ? 1 : 0;
}

void ForwardRecordset::close()
{
    if (!open_)
        return;
    open_ = false;
    onRow_ = false;
    finish();
}

QVariant ForwardRecordset::field(const QString& name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(name));
    return field(c);
}

QVariant ForwardRecordset::field(int index) const
{
    requireColumn(index);
    requireOpen();
    if (!onRow_)
        throw JetError(3021, QStringLiteral("无当前记录。"));
    return cell(index);
}

} // namespace jet
