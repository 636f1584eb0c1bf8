#pragma once
#include "common/Rapor.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QWidget;
class TRaporSayfaGorunumu;

// Preview of a report: one page at a time, with the buttons the layout asks for (print, PDF,
// zoom, outline, page setup, tools, find, navigation). Page setup lays the report out again.
class TfrmRaporOnizleme : public QDialog
{
    Q_OBJECT

public:
    enum class Yakinlik { Oran, SayfaGenisligi, TumSayfa };

    explicit TfrmRaporOnizleme(const TRapor &rapor, QWidget *parent = nullptr);
    ~TfrmRaporOnizleme() override;

    const THazirRapor &hazir() const { return hazir_; }
    int sayfa() const { return sayfa_; } // 0-based
    void sayfaGoster(int sayfa);
    // Zoom in percent of the real size (Oran), or fitted to the window.
    void yakinlikAyarla(Yakinlik tur, int yuzde = 100);
    int yakinlikYuzdesi() const;
    // New paper, orientation or margins: the report is laid out again.
    void sayfaDuzeniUygula(const QPageLayout &duzen);
    // Finds the text from the current position on; false when it is not in the report.
    bool bul(const QString &aranan);

public Q_SLOTS:
    void btnYazdirClick();
    void btnPdfClick();
    void btnYakinlastirClick();
    void btnUzaklastirClick();
    void btnSayfaAyariClick();
    void btnIlkClick();
    void btnOncekiClick();
    void btnSonrakiClick();
    void btnSonClick();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TRapor rapor_;
    THazirRapor hazir_;
    int sayfa_ = 0;
    Yakinlik yakinlik_ = Yakinlik::SayfaGenisligi;
    int yuzde_ = 100;
    int bulunanOge_ = -1;

    QToolBar *tlbRapor = nullptr;
    QComboBox *cmbYakinlik = nullptr;
    QSpinBox *edtSayfa = nullptr;
    QLabel *lblSayfaSayisi = nullptr;
    QListWidget *lstAnahat = nullptr;
    QScrollArea *pnlSayfa = nullptr;
    TRaporSayfaGorunumu *imgSayfa = nullptr;
    QWidget *pnlBul = nullptr;
    QLineEdit *edtBul = nullptr;
    QLabel *lblDurum = nullptr;
    QAction *btnIlk = nullptr;
    QAction *btnOnceki = nullptr;
    QAction *btnSonraki = nullptr;
    QAction *btnSon = nullptr;

    void araclariKur();
    void hazirla();
    void olcekGuncelle();
    void durumGuncelle();
};
