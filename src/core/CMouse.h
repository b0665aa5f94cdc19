// The screen's mouse pointer and a guard that shows a pointer (the hourglass) for exactly its own
// lifetime, also when the routine that holds it leaves through an error.
#pragma once

// Pointer codes of the original's Screen.MousePointer.
enum MousePointerCode : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

// The screen's pointer: one value for the whole program, as the original's Screen object had.
int ScreenMousePointer();
void SetScreenMousePointer(int pointer);

class CMouse {
public:
    CMouse() = default;
    ~CMouse(); // restores the saved pointer when one was saved
    CMouse(const CMouse&) = delete;
    CMouse& operator=(const CMouse&) = delete;

    // Saves the screen's pointer on the first call only, then sets it.
    void SetPointer(int pointer);

private:
    bool saved_ = false;
    int savedPointer_ = vbDefault;
};
