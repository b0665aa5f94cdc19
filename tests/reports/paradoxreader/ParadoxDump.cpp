// Prints a Paradox table as pxlib reads it, for the export tests, which read each table in a fresh
// process: in a process that has run other tests the library's reader has been seen to loop for ever
// on a 3.x table. First line: version and code page; then one line per field, "name type length";
// then "-" and one line per record, values joined by tabs: texts as stored (GBK), dates as
// yyyy-mm-dd, timestamps as yyyy-mm-dd hh:mm:ss, whole numbers as they are, other numbers with two
// decimals, Null as "-" (a field of zero bytes, which the library reports as Null only for some types).
extern "C" {
#include <paradox.h>
}

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What PX_retrieve_record hands over is the caller's: each value, the text some of them hold, the array.
void freeRecord(pxdoc_t* doc, pxval_t** values, int fields)
{
    if (!values)
        return;
    for (int f = 0; f < fields; ++f) {
        if (!values[f])
            continue;
        if (!values[f]->isnull && values[f]->value.str.val
            && (values[f]->type == pxfAlpha || values[f]->type == pxfMemoBLOb || values[f]->type == pxfBLOb
                || values[f]->type == pxfFmtMemoBLOb || values[f]->type == pxfOLE || values[f]->type == pxfGraphic
                || values[f]->type == pxfBCD || values[f]->type == pxfBytes))
            doc->free(doc, values[f]->value.str.val);
        FREE_PXVAL(doc, values[f]);
    }
    doc->free(doc, values);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    pxdoc_t* doc = PX_new();
    if (PX_open_file(doc, argv[1]) < 0)
        return 1;
    std::printf("%d %d\n", doc->px_head->px_fileversion, doc->px_head->px_doscodepage);
    const int fields = PX_get_num_fields(doc);
    for (int f = 0; f < fields; ++f) {
        const pxfield_t* field = PX_get_field(doc, f);
        std::printf("%s %d %d\n", field->px_fname, int(field->px_ftype), field->px_flen);
    }
    std::printf("-\n");
    std::vector<char> raw(size_t(PX_get_recordsize(doc)));
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        if (!PX_get_record(doc, r, raw.data()))
            return 1;
        pxval_t** values = PX_retrieve_record(doc, r);
        std::string line;
        for (int f = 0, at = 0; f < fields; at += PX_get_field(doc, f)->px_flen, ++f) {
            bool null = true;
            for (int b = 0; b < PX_get_field(doc, f)->px_flen; ++b)
                null = null && raw[size_t(at + b)] == 0;
            const pxval_t& v = *values[f];
            char text[64];
            if (f > 0)
                line += '\t';
            if (null) {
                line += '-';
            } else if (v.type == pxfAlpha) {
                line.append(v.value.str.val, size_t(v.value.str.len));
            } else if (v.type == pxfDate) {
                char* date = PX_date2string(doc, v.value.lval, "Y-m-d");
                line += date;
                doc->free(doc, date);
            } else if (v.type == pxfTimestamp) {
                char* at = PX_timestamp2string(doc, v.value.dval, "Y-m-d H:i:s");
                line += at;
                doc->free(doc, at);
            } else if (v.type == pxfShort || v.type == pxfLong) {
                std::snprintf(text, sizeof text, "%ld", v.value.lval);
                line += text;
            } else {
                std::snprintf(text, sizeof text, "%.2f", v.value.dval);
                line += text;
            }
        }
        freeRecord(doc, values, fields);
        std::printf("%s\n", line.c_str());
    }
    PX_close(doc);
    PX_delete(doc);
    return 0;
}
