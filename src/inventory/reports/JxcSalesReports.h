// The sales reports of the inventory report window: sales by customer, item and salesman (summary
// and detail), gross margins, sales orders, unreceived sales documents, salesman performance and the
// annual sales report. Each registers itself as the builder of its title when the program starts.
#pragma once

#include <QPixmap>
#include <QSize>

class FrmReport;

namespace JxcSalesReports {

// The annual report's sample picture, shown while December is not closed; drawn to the size given.
QPixmap SampleAnnualReport(const QSize& size);

} // namespace JxcSalesReports
