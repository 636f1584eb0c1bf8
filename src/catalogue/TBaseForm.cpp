/*
 * Provides a base dialog whose four action buttons are enabled according to a Durum value.
 * Subclasses supply kayitVar and the four record operations, and call setDurum on every state
 * change so the buttons are re-evaluated. The dialog deletes itself when closed. At each show it
 * filters its line edits so that plain Enter moves the focus instead of pressing a button.
 */
#include "catalogue/TBaseForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TBaseForm::TBaseForm(QWidget *parent) : QDialog(parent)
{
    // The dialog deletes itself on close, so a caller must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    pnlIslemler = new QGroupBox(QStringLiteral("İşlemler"), this);
    pnlIslemler->setObjectName(QStringLiteral("pnlIslemler"));
    auto *l = new QHBoxLayout(pnlIslemler);
    const auto dugme = [&](const char *ad, const QString &metin) {
        auto *b = new QPushButton(metin, pnlIslemler);
        b->setObjectName(QString::fromLatin1(ad));
        // Without auto-default, Enter in the dialog does not press whichever button last had
        // focus.
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    btnKayitEkle = dugme("btnKayitEkle", QStringLiteral("Kayıt Ekle"));
    btnKayitSil = dugme("btnKayitSil", QStringLiteral("Kayıt Sil"));
    btnKaydet = dugme("btnKaydet", QStringLiteral("Kaydet"));
    btnVazgec = dugme("btnVazgec", QStringLiteral("Vazgeç"));
    connect(btnKayitEkle, &QPushButton::clicked, this, [this] { kayitEkle(); });
    // The guard repeats the enabled-state rule, so a click that reaches the slot without a current
    // record deletes nothing.
    connect(btnKayitSil, &QPushButton::clicked, this, [this] {
        if (kayitVar())
            kayitSil();
    });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(btnVazgec, &QPushButton::clicked, this, [this] { vazgec(); });
    // Here the state is still Kapali, so acik is false and the && stops before the pure virtual
    // kayitVar, which must not run from the base constructor.
    dugmeleriGuncelle();
}

void TBaseForm::setDurum(Durum d)
{
    m_durum = d;
    dugmeleriGuncelle();
}

void TBaseForm::dugmeleriGuncelle()
{
    // In Gezinme, Kayıt Ekle and Kayıt Sil (the latter only with a record) are on; in Duzenleme or
    // Ekleme, only Kaydet and Vazgeç are. In Kapali, all four are off.
    const bool duzenleniyor = m_durum == Duzenleme || m_durum == Ekleme;
    const bool acik = m_durum != Kapali;
    btnKaydet->setEnabled(acik && duzenleniyor);
    btnVazgec->setEnabled(acik && duzenleniyor);
    btnKayitEkle->setEnabled(acik && !duzenleniyor);
    btnKayitSil->setEnabled(acik && !duzenleniyor && kayitVar());
}

void TBaseForm::showEvent(QShowEvent *e)
{
    // The window sees Enter before its boxes do.
    for (QLineEdit *k : findChildren<QLineEdit *>())
        k->installEventFilter(this);
    // Qt does not duplicate a filter installed again, so repeated shows are harmless; edits
    // created after a show are not filtered until the next one.
    QDialog::showEvent(e);
}

bool TBaseForm::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Only unmodified Enter is taken, so Shift+Enter and similar keys still reach the box.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            // Consuming the key keeps it from reaching the dialog's default-button handling.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
