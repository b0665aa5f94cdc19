/*
 * Runs a Python script in a child process that unpacks the workbook and prints it, then returns
 * the printed lines as a list. Both public readers share this one runner and differ only in the
 * mode word handed to the script. A failed run is recorded as a test expectation, so the caller
 * still gets a list, possibly empty, and the test goes on.
 */
#include "support/XlsxReader.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// With "typed", a text cell reads "s:text" and a number cell "n:value@number format".
QStringList runReader(const QString& path, bool typed)
{
    // A cell's "s" is an index into cellXfs, whose numFmtId is then looked up in the formats
    // table; an id found nowhere prints "?". Column letters count in base 26 from zero: "AB7"
    // gives 1, then 1*26+2 = 28, less one is 27. Plain rows hold just the cells present in the
    // XML, so a position there need not be the column; typed rows are padded to the widest row.
    static const char* script = R"PY(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
typed = sys.argv[2] == 'typed'
z = zipfile.ZipFile(sys.argv[1])
for s in ET.fromstring(z.read('xl/workbook.xml')).iter('{%s}sheet' % ns['m']):
    print('sheet:' + s.get('name'))
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    shared = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m']))
              for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]
formats = {0: 'General', 1: '0', 2: '0.00', 3: '#,##0', 4: '#,##0.00'}
xfs = []
if 'xl/styles.xml' in z.namelist():
    styles = ET.fromstring(z.read('xl/styles.xml'))
    for f in styles.iter('{%s}numFmt' % ns['m']):
        formats[int(f.get('numFmtId'))] = f.get('formatCode')
    cell_xfs = styles.find('m:cellXfs', ns)
    if cell_xfs is not None:
        xfs = [int(x.get('numFmtId', '0')) for x in cell_xfs.findall('m:xf', ns)]
def column(ref):
    n = 0
    for ch in ref:
        if ch.isalpha():
            n = n * 26 + ord(ch.upper()) - 64
    return n - 1
rows = []
for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
    cells = []
    for c in row.findall('m:c', ns):
        if typed:
            # Typed rows keep each cell in its column: skipped cells read empty.
            while len(cells) < column(c.get('r')):
                cells.append('')
        v = c.find('m:v', ns)
        if c.get('t') == 's':
            text = shared[int(v.text)]
            cells.append('s:' + text if typed else text)
        else:
            value = v.text if v is not None else ''
            if typed:
                style = int(c.get('s', '0'))
                fmt = formats.get(xfs[style] if style < len(xfs) else 0, '?')
                cells.append('n:' + value + '@' + fmt)
            else:
                cells.append(value)
    rows.append(cells)
width = max([len(r) for r in rows] + [0])
for cells in rows:
    if typed:
        cells += [''] * (width - len(cells))
    print('|'.join(cells))
)PY";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path,
                                             typed ? QStringLiteral("typed") : QStringLiteral("plain")});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Skipping empty parts drops the piece after the last newline, and with it a row that printed
    // nothing.
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QStringList readXlsx(const QString& path) { return runReader(path, false); }

QStringList readXlsxTyped(const QString& path) { return runReader(path, true); }

} // namespace testsupport
