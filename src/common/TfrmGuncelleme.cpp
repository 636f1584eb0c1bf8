/*
 * Runs one program update in a dialog: showing it queues calistir, which drives a local updater
 * through fixed steps—writable folder check, fetching the information, downloading and replacing,
 * starting the new program, finishing—while the updater's progress signal feeds the bar and the
 * step label. Success accepts the dialog; any failure leaves its text on the label and enables
 * Kapat. m_basladi makes the work run once and m_basarili keeps the outcome for later calls.
 */
#include "common/TfrmGuncelleme.h"
#include "common/Etkilesim.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmGuncelleme::TfrmGuncelleme(const Guncelleme::TAyar &ayar, std::optional<QString> istenen, QWidget *parent)
    : QDialog(parent), m_ayar(ayar), m_istenen(std::move(istenen))
{
    setObjectName(QStringLiteral("WebUpdateWizard"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);
    resize(460, 160);
    auto *l = new QVBoxLayout(this);
    lblAdim = new QLabel(QStringLiteral("Güncelleme denetleniyor..."), this);
    lblAdim->setObjectName(QStringLiteral("lblAdim"));
    lblAdim->setWordWrap(true);
    l->addWidget(lblAdim);
    prgIlerleme = new QProgressBar(this);
    prgIlerleme->setObjectName(QStringLiteral("prgIlerleme"));
    prgIlerleme->setRange(0, 100);
    l->addWidget(prgIlerleme);
    l->addStretch(1);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // Kapat stays disabled until the run ends, so the button cannot end the dialog mid-update.
    btnKapat->setEnabled(false);
    l->addWidget(btnKapat, 0, Qt::AlignRight);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    EkranOrtala(this);
}

void TfrmGuncelleme::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // It starts checking at once.
    if (!m_basladi)
        QTimer::singleShot(0, this, [this] {
            calistir();
            if (m_basarili)
                accept();
            else
                btnKapat->setEnabled(true);
        });
}

bool TfrmGuncelleme::calistir()
{
    // Later calls return the first outcome without touching the updater.
    if (m_basladi)
        return m_basarili;
    m_basladi = true;
    // The updater and its progress connection last only for this call.
    Guncelleme::TGuncelleyici g(m_ayar);
    connect(&g, &Guncelleme::TGuncelleyici::ilerleme, this, [this](int yuzde, const QString &adim) {
        prgIlerleme->setValue(yuzde);
        if (!adim.isEmpty())
            lblAdim->setText(adim);
    });
    // A program installed where it cannot write (a system package) is updated by the system.
    if (!g.klasorYazilabilir()) {
        // Logged, shown in the label and as a message; the program is left untouched.
        g.logYaz(QStringLiteral("Başarısız: program klasörüne yazılamıyor."));
        const QString m = QStringLiteral("Program yazılamayan bir klasöre (sistem paketi) kurulmuş; buradan "
                                         "güncellenemez. Lütfen sistem yöneticinize başvurunuz.");
        lblAdim->setText(m);
        MesajGoster(m, 2);
        return false;
    }
    QString hata;
    const auto bilgi = g.bilgiAl(&hata);
    if (!bilgi) {
        g.logYaz(QStringLiteral("Başarısız: %1").arg(hata));
        lblAdim->setText(hata);
        return false;
    }
    // Any result other than Tamam counts as failure; the text adds that the program was not
    // changed.
    if (g.guncelle(*bilgi, m_istenen, &hata) != Guncelleme::TSonuc::Tamam) {
        lblAdim->setText(hata + QStringLiteral("\nProgram değiştirilmedi."));
        return false;
    }
    // The old files stay until the new program has started; they go back when it cannot start.
    if (!TEtkilesim::aktif().programBaslat(m_ayar.programDosyasi, {})) {
        // geriAl restores the old files, so a failed start leaves the previous version in place.
        g.geriAl();
        g.logYaz(QStringLiteral("Başarısız: yeni program başlatılamadı."));
        lblAdim->setText(QStringLiteral("Yeni program başlatılamadı; önceki sürüm geri kondu."));
        return false;
    }
    // tamamla runs only after the new program has started.
    g.tamamla();
    lblAdim->setText(QStringLiteral("Sürüm %1 kuruldu; program yeniden başlatıldı.").arg(bilgi->surum));
    m_basarili = true;
    return m_basarili;
}
