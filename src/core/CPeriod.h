// Fills a month box with the months from a starting month to 12.
#pragma once

class QComboBox;

class CPeriod {
public:
    int StartingMonth() const { return startingMonth_; }
    // 0 or less becomes 1, more than 12 becomes 12.
    void setStartingMonth(int month);
    void Bind(QComboBox* box) const;

private:
    int startingMonth_ = 0;
};
