#pragma once

class QWidget;

// Puts a window in the middle of the screen the user works on (the active window's screen,
// else the primary one).
void EkranOrtala(QWidget *pencere);
