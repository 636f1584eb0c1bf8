/*
 * Builds the key list dialog from two static tables of key and action pairs. Each table becomes a
 * panel with a two-column grid inside the group box: the key in bold on the left, the action on
 * the right. The representative column and its vertical separator are added only when the flag is
 * set; the constructor that takes the session user reads this flag from temsilciMi. The width is
 * fixed by the kind of user, and the height comes from the layout's size hint once all labels
 * exist.
 */
#include "app/TfrmTusBilgi.h"

#include "session/TProgramUser.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString Baslik = QStringLiteral("Tuş Bilgisi");
const QString KisaYollar = QStringLiteral("Kısa Yollar");

} // namespace

const TfrmTusBilgi::TTusListesi &TfrmTusBilgi::genelTuslar()
{
    // Function-local static, built on the first call and shared by every dialog; its order is the
    // order of the rows.
    static const TTusListesi liste = {
        {QStringLiteral("Enter"), QStringLiteral("Bul")},
        {QStringLiteral("F3"), QStringLiteral("Temizle")},
        {QStringLiteral("F12"), QStringLiteral("İskonto Ekranı")},
        {QStringLiteral("Ctrl + F"), QStringLiteral("Hızlı Arama")},
        {QStringLiteral("Ctrl + S"), QStringLiteral("Sepet")},
        {QStringLiteral("Ctrl + R"), QStringLiteral("Resim")},
        {QStringLiteral("Ctrl + H"), QStringLiteral("Hesap Makinası")},
        {QStringLiteral("Ctrl + D"), QStringLiteral("Muadil Stoklar")},
        {QStringLiteral("F11"), QStringLiteral("Banner Ekranı")},
    };
    return liste;
}

const TfrmTusBilgi::TTusListesi &TfrmTusBilgi::temsilciTuslari()
{
    static const TTusListesi liste = {
        {QStringLiteral("Ctrl + M"), QStringLiteral("Plasiyer Açık Sepet Rehberi")},
        {QStringLiteral("Ctrl + N"), QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi")},
        {QStringLiteral("Ctrl + B"), QStringLiteral("Müşteri Açık Sepet Rehberi")},
        {QStringLiteral("Ctrl + 1"), QStringLiteral("Müşteri Değiştirme Rehberi")},
    };
    return liste;
}

// Delegates to the flag constructor, so both ways of building the dialog give the same layout.
TfrmTusBilgi::TfrmTusBilgi(const TProgramUser &kullanici, QWidget *parent)
    : TfrmTusBilgi(kullanici.temsilciMi(), parent)
{
}

TfrmTusBilgi::TfrmTusBilgi(bool temsilci, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTusBilgi"));
    setWindowTitle(Baslik);

    // The group box has to exist before sutun runs, because sutun makes each panel a child of it.
    grpKisaYollar = new QGroupBox(KisaYollar, this);
    grpKisaYollar->setObjectName(QStringLiteral("grpKisaYollar"));
    auto *sutunlar = new QHBoxLayout(grpKisaYollar);
    sutunlar->setContentsMargins(10, 8, 10, 10);
    sutunlar->setSpacing(12);
    pnlGenel = sutun("pnlGenel", genelTuslar());
    // The general column has stretch 0; in the representative layout the second column, with
    // stretch 1, takes the spare width, and for dealers the trailing stretch takes it.
    sutunlar->addWidget(pnlGenel, 0, Qt::AlignTop);
    if (temsilci) {
        auto *ayrac = new QFrame(grpKisaYollar);
        ayrac->setFrameShape(QFrame::VLine);
        ayrac->setFrameShadow(QFrame::Sunken);
        sutunlar->addWidget(ayrac);
        pnlTemsilci = sutun("pnlTemsilci", temsilciTuslari());
        sutunlar->addWidget(pnlTemsilci, 1, Qt::AlignTop);
    }
    sutunlar->addStretch();

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(8, 8, 8, 8);
    kok->addWidget(grpKisaYollar);

    // 235 or 541 pixels. The height is taken once, after the layout is filled, and then fixed, so
    // the window cannot be resized.
    setFixedWidth(temsilci ? TemsilciGenislik : BayiGenislik);
    setFixedHeight(sizeHint().height());
}

QWidget *TfrmTusBilgi::sutun(const char *ad, const TTusListesi &tuslar)
{
    auto *pnl = new QWidget(grpKisaYollar);
    pnl->setObjectName(QString::fromLatin1(ad));
    auto *izgara = new QGridLayout(pnl);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(5);
    int satir = 0;
    for (const auto &[tus, islev] : tuslar) {
        auto *lblTus = new QLabel(tus, pnl);
        // Every key label gets the same object name, so a lookup by name returns only the first
        // one.
        lblTus->setObjectName(QStringLiteral("lblTus"));
        QFont f = lblTus->font();
        f.setBold(true);
        lblTus->setFont(f);
        auto *lblIslev = new QLabel(islev, pnl);
        lblIslev->setObjectName(QStringLiteral("lblIslev"));
        izgara->addWidget(lblTus, satir, 0);
        izgara->addWidget(lblIslev, satir, 1);
        ++satir;
    }
    // The action column takes any extra width, so long texts such as the basket lookups are not
    // cut.
    izgara->setColumnStretch(1, 1);
    return pnl;
}
