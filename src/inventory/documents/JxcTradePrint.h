// Printing the order or trade document on a form's sheet: the form's own checks, then the document as
// the sheet shows it through the print buffer and 打印单据.
#pragma once

class JxcTradeForm;

namespace JxcTradePrint {

// The print command of the order and trade forms. The value being edited and the whole document are
// checked first (each refusal has said why); the document need not be saved. False when nothing was
// shown.
bool PrintDocument(JxcTradeForm& form);

} // namespace JxcTradePrint
