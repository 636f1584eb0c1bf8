#pragma once
#include <QMainWindow>

class QAction;
class QLabel;
class TProgramUser;

// The application's main window. For now the frame: caption, size and the status bar that names
// the company database in use.
class TfrmListeMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmListeMain(QWidget *parent = nullptr);

    // Company file and its number of stock items in the status bar; a negative count is unknown.
    void sirketBilgisiGoster(const QString &dosya, qint64 stokSayisi);

    // The working customer in the name bar and the status bar.
    void musteriGoster(const TProgramUser &kullanici);

    QLabel *pnlMusteriAdi = nullptr;
    QLabel *stbPanel[5] = {};
    QAction *ackCariSecim = nullptr;        // Ctrl+1
    QAction *ackMusteriSepetSecim = nullptr; // Ctrl+B
    QAction *ackSepetSecim = nullptr;       // Ctrl+M
    QAction *ackTumSepetSecim = nullptr;    // Ctrl+N

    QLabel *lblSirketDosyasi() const { return m_lblDosya; }
    QLabel *lblStokSayisi() const { return m_lblStok; }

private:
    QLabel *m_lblDosya = nullptr;
    QLabel *m_lblStok = nullptr;
};
