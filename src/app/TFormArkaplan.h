#pragma once
#include <QWidget>

// Dimming backdrop: a borderless black window over the whole screen, mostly transparent, shown
// behind modal dialogs while the company wants the screen dimmed.
class TFormArkaplan : public QWidget
{
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget *parent = nullptr);

    // Covers the screen of the given window (the primary screen without one).
    void goster(QWidget *uzerinde = nullptr);
    void gizle();

    static constexpr int Saydamlik = 100; // of 255
};
