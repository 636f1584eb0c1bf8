#pragma once
#include <QLabel>

class QStatusBar;
class TProgramUser;

// A status-bar panel that never cuts its text in the middle of a letter: a short panel keeps its
// whole text; a long one (kisalir) ends in "…" when there is not room, the whole text in its tooltip.
class TDurumPaneli : public QLabel
{
public:
    explicit TDurumPaneli(bool kisalir, QWidget *parent = nullptr);
    void setText(const QString &metin);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_kisalir;
};

// The main window's status bar: 0 customer code, 1 name, 2 terminal, 3 price condition,
// 4 telephone, 5 PRG_BILGI; at the right the company's number of stock items, whose tooltip
// names the company file.
class TDurumCubugu
{
public:
    explicit TDurumCubugu(QStatusBar *bar);
    TDurumPaneli *panel[6] = {};
    QLabel *lblStok = nullptr;

    void musteriGoster(const TProgramUser &k);
    // A negative count is unknown.
    void sirketGoster(const QString &dosya, qint64 stokSayisi);
};
