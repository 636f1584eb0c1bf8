#pragma once
#include <QWidget>

class QLabel;
class QToolButton;

// The footer banner along the bottom of the main window; its arrows stand over the picture at the
// right end once the footer is wide enough.
class TAltBant : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Yukseklik = 54;
    static constexpr int DusukYukseklik = 34; // below DusukAlan of the window's area
    static constexpr int DusukAlan = 820;
    explicit TAltBant(QWidget *parent = nullptr);

    QLabel *imgFooter = nullptr;
    QToolButton *btnFooterGeri = nullptr;
    QToolButton *btnFooterIleri = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    // The area it stands in: on a low screen the footer gives up some of its height.
    bool eventFilter(QObject *o, QEvent *e) override;
};
