/*
 * A dialog whose three line edits feed TSifreDegistirme::degistir when OK is pressed. On success
 * it clears Zorunlu and accepts; on failure it moves focus to the field the result names. Every
 * way of cancelling passes through reject, which FormCloseQuery blocks while Zorunlu is set,
 * showing a message instead. Enter inside a line edit moves to the next field. Each show started
 * by the program copies the parent's window colour and focuses the old-password field.
 */
#include "app/TfrmUserPasswordChange.h"

#include "app/SifreDegistirme.h"
#include "session/TProgramUser.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace m = metin::sifreDegistirme;

namespace {

QLineEdit *sifreKutusu(QWidget *parent, const char *ad, QLineEdit::EchoMode gorunum)
{
    auto *edt = new QLineEdit(parent);
    edt->setObjectName(QString::fromLatin1(ad));
    edt->setEchoMode(gorunum);
    // The fields share a minimum width of 200, so the form lines up in one column.
    edt->setMinimumWidth(200);
    return edt;
}

} // namespace

TfrmUserPasswordChange::TfrmUserPasswordChange(TConnection &conn, TProgramUser &user, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_conn(conn)
    , m_user(user)
{
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(m::Baslik);

    // The old password is shown as typed; the new one only masked, twice.
    edtOldPassword = sifreKutusu(this, "edtOldPassword", QLineEdit::Normal);
    edtNewPassword = sifreKutusu(this, "edtNewPassword", QLineEdit::Password);
    edtConfirmPassword = sifreKutusu(this, "edtConfirmPassword", QLineEdit::Password);

    btnOk = PencereDugmesi(this, "btnOk", m::Tamam, false);
    connect(btnOk, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnOkClick);
    btnCancel = PencereDugmesi(this, "btnCancel", m::Iptal, false);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnCancelClick);

    auto *alanlar = new QFormLayout;
    alanlar->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    alanlar->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    alanlar->setHorizontalSpacing(12);
    alanlar->setVerticalSpacing(8);
    alanlar->addRow(m::EskiSifre, edtOldPassword);
    alanlar->addRow(m::YeniSifre, edtNewPassword);
    alanlar->addRow(m::SifreTekrari, edtConfirmPassword);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnOk);
    dugmeler->addSpacing(6);
    dugmeler->addWidget(btnCancel);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(20, 18, 20, 14);
    kok->setSpacing(16);
    kok->addLayout(alanlar);
    kok->addLayout(dugmeler);
    kok->setSizeConstraint(QLayout::SetFixedSize);

    // This order is what focusNextChild follows when Enter is pressed: old, new, confirmation,
    // then OK.
    setTabOrder(edtOldPassword, edtNewPassword);
    setTabOrder(edtNewPassword, edtConfirmPassword);
    setTabOrder(edtConfirmPassword, btnOk);
    setTabOrder(btnOk, btnCancel);
}

void TfrmUserPasswordChange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows started by the program rerun FormShow; restoring the window from minimised does
    // not move the focus.
    if (!event->spontaneous())
        FormShow();
}

void TfrmUserPasswordChange::FormShow()
{
    if (QWidget *ana = parentWidget()) {
        QPalette p = palette();
        // Only the Window colour is taken from the parent; every other colour of the dialog's
        // palette stays its own.
        p.setColor(QPalette::Window, ana->palette().color(QPalette::Window));
        setPalette(p);
    }
    edtOldPassword->setFocus();
}

void TfrmUserPasswordChange::keyPressEvent(QKeyEvent *event)
{
    // Keys that FormKeyPress does not take go to QDialog, which turns Escape into a call to
    // reject.
    if (!FormKeyPress(event))
        QDialog::keyPressEvent(event);
}

// Enter walks through the fields instead of pressing a button; a focused button still takes it.
bool TfrmUserPasswordChange::FormKeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (!qobject_cast<QLineEdit *>(focusWidget()))
        return false;
    event->accept();
    // After the confirmation field, the tab order moves focus to btnOk.
    focusNextChild();
    return true;
}

void TfrmUserPasswordChange::btnOkClick()
{
    // A new rule object is built for each attempt from the connection and the session user.
    TSifreDegistirme kural(m_conn, m_user);
    const TSifreSonucu sonuc = kural.degistir(edtOldPassword->text(), edtNewPassword->text(), edtConfirmPassword->text());
    if (sonuc.basarili) {
        // Cleared before accept, so a later close of the same dialog is no longer refused.
        Zorunlu = false;
        accept();
        return;
    }
    switch (sonuc.odak) {
    case TSifreAlani::Eski: edtOldPassword->setFocus(); break;
    case TSifreAlani::Yeni: edtNewPassword->setFocus(); break;
    case TSifreAlani::Tekrar: edtConfirmPassword->setFocus(); break;
    // For Yok the focus stays where it is.
    case TSifreAlani::Yok: break;
    }
}

void TfrmUserPasswordChange::btnCancelClick()
{
    reject();
}

// QDialog's close event goes through reject() as well, so the check runs once per attempt.
void TfrmUserPasswordChange::reject()
{
    // The dialog closes only when FormCloseQuery agrees; otherwise reject returns and the dialog
    // stays open.
    if (FormCloseQuery())
        QDialog::reject();
}

bool TfrmUserPasswordChange::FormCloseQuery()
{
    if (!Zorunlu)
        return true;
    // With Zorunlu set, every cancel attempt shows this message and returns false.
    MesajGoster(m::IlkSifreZorunlu, 2);
    return false;
}
