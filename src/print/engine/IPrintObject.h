// What the preview-and-print control knows of a printer object: lay out, draw a page, turn pages,
// zoom and print a range or everything.
#pragma once

#include "print/engine/CPageSetup.h"

#include <memory>

namespace printing { class Surface; }

class IPrintObject {
public:
    virtual ~IPrintObject() = default;

    virtual bool Preview() = 0;
    virtual void PreviousPage() = 0;
    virtual void NextPage() = 0;
    virtual void Zoom() = 0;
    virtual bool PrintA(int vintStartPage, int vintEndPage) = 0;
    virtual bool PrintB() = 0;
    virtual int CurrentPage() const = 0;
    virtual int TotalPage() const = 0;

    printing::Surface* Output() const { return output_; }
    void setOutput(printing::Surface* output) { output_ = output; }
    double ScaleQuotiety() const { return scale_; }
    void setScaleQuotiety(double scale) { scale_ = scale; }
    // A new, empty page setup when none was given.
    CPageSetup& PageSetup()
    {
        if (!pageSetup_)
            pageSetup_ = std::make_shared<CPageSetup>();
        return *pageSetup_;
    }
    void setPageSetup(std::shared_ptr<CPageSetup> setup) { pageSetup_ = std::move(setup); }

protected:
    printing::Surface* output_ = nullptr;
    double scale_ = 1;
    std::shared_ptr<CPageSetup> pageSetup_;
};
