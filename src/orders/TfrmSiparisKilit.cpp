/*
 * A modal dialog that locks or unlocks one order. The row's lock mark decides the mode: m_kilitli
 * is true only for a trimmed "E", and that flag controls both whether the reason box can be edited
 * and which branch btnTamamClick takes. Locking passes the typed password, the reason and the user
 * to SiparisTakip::kilitle. Unlocking first checks the typed password against the stored one with
 * SiparisTakip::sifreDogru and then calls kilitAc. The dialog closes with accept only after one of
 * these succeeds.
 */
#include "orders/TfrmSiparisKilit.h"
#include "server/MetinSiniri.h"
#include "orders/SiparisTakip.h"

#include "common/Pencere.h"
#include "common/Yardimci.h"
#include "common/metinler.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Any mark other than a trimmed "E", including an empty one, leaves m_kilitli false, so OK locks
// the order.
TfrmSiparisKilit::TfrmSiparisKilit(TConnection &conn, qint64 siparisNo, const QString &fkilit, const QString &fsifre,
                                   const QString &sebep, const QString &kullanici, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_conn(conn), m_siparisNo(siparisNo), m_kilitli(fkilit.trimmed() == QLatin1String("E")), m_sifre(fsifre),
      m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmSiparisKilit"));
    // The title follows the row's "not locked" mark, the action its "locked" mark.
    setWindowTitle(fkilit.trimmed() == QLatin1String("H") ? QStringLiteral("Sipariş Kilitle")
                                                          : QStringLiteral("Sipariş Kilit Aç"));
    setModal(true);
    // Background as the main window's.
    setAttribute(Qt::WA_WindowPropagation);

    edtSiparisNo = new QLineEdit(QString::number(siparisNo), this);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    edtSiparisNo->setReadOnly(true);
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    // The stored reason is cut to the same SebepUzunlugu (150) limit that typing is held to.
    mmSebep = new QPlainTextEdit(sinirliMetin(sebep, SebepUzunlugu), this);
    mmSebep->setObjectName(QStringLiteral("mmSebep"));
    // When the order is already locked, the reason is only shown and cannot be changed while
    // unlocking.
    mmSebep->setReadOnly(m_kilitli);
    connect(mmSebep, &QPlainTextEdit::textChanged, this, [this] {
        // Cut on a character boundary; a pasted half of a pair shows as a mark.
        const QString t = mmSebep->toPlainText();
        const QString sinirli = sinirliMetin(t, SebepUzunlugu);
        // The text is reset only when it was cut. setPlainText fires textChanged again, but the
        // second pass finds the text within the limit and stops, so the handler does not loop.
        if (sinirli != t) {
            mmSebep->setPlainText(sinirli);
            // The cursor moves to the end so typing continues after the cut text.
            mmSebep->moveCursor(QTextCursor::End);
        }
    });

    btnTamam = PencereDugmesi(this, "btnTamam", metin::Tamam, true);
    btnIptal = PencereDugmesi(this, "btnIptal", metin::Iptal, false);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisKilit::btnTamamClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Sipariş No"), edtSiparisNo);
    form->addRow(QStringLiteral("Şifre"), edtSifre);
    form->addRow(QStringLiteral("Kilit Sebebi"), mmSebep);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnTamam);
    alt->addWidget(btnIptal);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(12, 12, 12, 12);
    kok->addLayout(form, 1);
    kok->addLayout(alt);
    resize(380, 220);
}

void TfrmSiparisKilit::btnTamamClick()
{
    const QString sifre = edtSifre->text();
    // An empty password does nothing. Focus goes back to the field and the dialog stays open.
    if (sifre.isEmpty()) {
        edtSifre->setFocus();
        return;
    }
    if (!m_kilitli) {
        SiparisTakip::kilitle(m_conn, m_siparisNo, sifre, mmSebep->toPlainText(), m_kullanici);
        MesajGoster(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), 0);
    } else {
        // A wrong password returns before accept, so the dialog stays open for another try.
        if (!SiparisTakip::sifreDogru(sifre, m_sifre)) {
            edtSifre->setFocus();
            MesajGoster(QStringLiteral("Girdiğiniz şifre hatalı"), 1);
            return;
        }
        SiparisTakip::kilitAc(m_conn, m_siparisNo);
        MesajGoster(QStringLiteral("Sipariş Kilidi Açılmıştır.."), 0);
    }
    // This is reached only after a lock or an unlock. The caller can read kilitliydi() to learn
    // which one it was.
    accept();
}

void TfrmSiparisKilit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred after the base show, when its final size is known.
    EkranOrtala(this);
    edtSifre->setFocus();
}
