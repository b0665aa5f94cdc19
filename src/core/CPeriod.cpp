// The month box filler.
#include "core/CPeriod.h"

#include <QComboBox>
#include <algorithm>

void CPeriod::setStartingMonth(int month) { startingMonth_ = std::clamp(month, 1, 12); }

void CPeriod::Bind(QComboBox* box) const
{
    if (!box)
        return;
    box->clear();
    // startingMonth_ is 0 until it is set, so the lower bound of 1 keeps month 0 out of the box.
    for (int month = std::max(startingMonth_, 1); month <= 12; ++month)
        box->addItem(QString::number(month));
}
