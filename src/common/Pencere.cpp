/*
 * Helpers shared by the message and question windows. They place and size a window on a screen,
 * build the bold message label, buttons and layout, size the label to its text and limit a line
 * edit's length. A dialog is built with MesajEtiketi, PencereDugmesi and MesajYerlesimi, then
 * MesajMetni sets its text.
 */
#include "common/Pencere.h"
#include "server/MetinSiniri.h"

#include <QShowEvent>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void EkranOrtala(QWidget *pencere)
{
    if (!pencere)
        return;
    QScreen *ekran = nullptr;
    // The window being centred may itself be active; its own screen is then skipped and the
    // primary screen is used.
    if (QWidget *aktif = QApplication::activeWindow(); aktif && aktif != pencere)
        ekran = aktif->screen();
    if (!ekran)
        ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    // Frame geometry includes the title bar, so the whole window is centred, not just its
    // contents.
    QRect cerceve = pencere->frameGeometry();
    cerceve.moveCenter(ekran->availableGeometry().center());
    pencere->move(cerceve.topLeft());
}

QSize EkranaSigan(const QWidget *referans, QSize istenen)
{
    const QScreen *ekran = referans ? referans->screen() : QGuiApplication::primaryScreen();
    // Example: an available area of 1920x1040 gives a bound of 1880x980, so a request of 2000x800
    // becomes 1880x800.
    return ekran ? istenen.boundedTo(ekran->availableGeometry().size() - QSize(40, 60)) : istenen;
}

QLabel *MesajEtiketi(QWidget *parent)
{
    auto *lbl = new QLabel(parent);
    lbl->setObjectName(QStringLiteral("lblMesaj"));
    // Plain text, so markup in an error message is shown as written.
    lbl->setTextFormat(Qt::PlainText);
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setWordWrap(true);
    lbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbl->setMinimumWidth(300);
    lbl->setMaximumWidth(480);
    QFont kalin = lbl->font();
    kalin.setBold(true);
    lbl->setFont(kalin);
    return lbl;
}

QPushButton *PencereDugmesi(QWidget *parent, const char *ad, const QString &metin, bool varsayilan)
{
    auto *btn = new QPushButton(metin, parent);
    btn->setObjectName(QString::fromLatin1(ad));
    btn->setDefault(varsayilan);
    btn->setMinimumWidth(90);
    return btn;
}

void KenarliPencere(QWidget *pencere)
{
    // The selector uses the window's object name, so the border does not spread to child widgets.
    // The object name must therefore be set before this call.
    pencere->setStyleSheet(QStringLiteral("#%1 { border: 1px solid palette(dark); }").arg(pencere->objectName()));
}

void MesajYerlesimi(QDialog *pencere, QLayout *ust, std::initializer_list<QPushButton *> dugmeler)
{
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    bool ilk = true;
    for (QPushButton *b : dugmeler) {
        if (!ilk)
            alt->addSpacing(8);
        alt->addWidget(b);
        ilk = false;
    }
    alt->addStretch();
    auto *kok = new QVBoxLayout(pencere);
    kok->setContentsMargins(20, 18, 20, 14);
    kok->setSpacing(16);
    kok->addLayout(ust);
    kok->addLayout(alt);
    // The fixed size constraint makes the dialog take exactly its layout's size.
    kok->setSizeConstraint(QLayout::SetFixedSize);
}

void MesajMetni(QLabel *lblMesaj, const QString &text)
{
    lblMesaj->setText(text);
    // Measured without word wrap in a wide rectangle, so the width is that of the longest line. A
    // width of 200 pixels gives a minimum of 300, 400 gives 408, and 900 is held at 480.
    const int genislik = lblMesaj->fontMetrics().boundingRect(QRect(0, 0, 10000, 1000), Qt::TextExpandTabs, text).width();
    lblMesaj->setMinimumWidth(qBound(300, genislik + 8, 480));
}

void MetinSiniri(QLineEdit *kutu, int sinir)
{
    QObject::connect(kutu, &QLineEdit::textChanged, kutu, [kutu, sinir](const QString &t) {
        const QString sinirli = sinirliMetin(t, sinir);
        // Only a changed text is written back. The textChanged signal this emits carries the cut
        // text, which compares equal, so the chain stops there.
        if (sinirli != t)
            kutu->setText(sinirli);
    });
}

bool SekmeGosterildi(const QShowEvent *e) { return !e->spontaneous(); }
