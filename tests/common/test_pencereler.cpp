// Message and question windows, the real interaction and the recording one.
#include "common/Etkilesim.h"
#include "common/KayitliEtkilesim.h"
#include "common/TfrmSorgu.h"
#include "common/TfrmUyari.h"
#include "common/Yardimci.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `islem` on the modal window once its loop has started. Should no window be modal, the
// failure is reported and open dialogs are closed so the test does not hang.
void modalPencerede(std::function<void(QWidget *)> islem)
{
    // A zero-delay single shot fires only once the caller is blocked inside the dialog's modal
    // event loop; running islem directly would find no modal window yet.
    QTimer::singleShot(0, qApp, [islem] {
        QWidget *pencere = QApplication::activeModalWidget();
        if (!pencere) {
            ADD_FAILURE() << "no modal window";
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                    d->reject();
            return;
        }
        islem(pencere);
    });
}

// The modal window as the expected class; anything else is reported and closed.
template <class T>
T *beklenen(QWidget *w)
{
    // On a mismatch the dialog is rejected and null is returned, so callers must check the result
    // and return without touching the window.
    auto *p = qobject_cast<T *>(w);
    if (!p) {
        ADD_FAILURE() << "unexpected modal window " << w->metaObject()->className();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }
    return p;
}

// Keys go where the keyboard would send them: the focused control, else the window.
void tusBas(QWidget *pencere, Qt::Key tus)
{
    QWidget *hedef = pencere->focusWidget() ? pencere->focusWidget() : pencere;
    QTest::keyClick(hedef, tus);
}

// Returns the one visible picture among the three kinds, or null when none or more than one is
// visible, so a test fails in both cases.
QLabel *gorunenResim(QWidget *pencere)
{
    QLabel *bulunan = nullptr;
    for (const char *ad : {"imgOlumlu", "imgDikkat", "imgUyari"}) {
        auto *img = pencere->findChild<QLabel *>(QLatin1String(ad));
        if (img && !img->isHidden()) {
            if (bulunan)
                return nullptr; // more than one
            bulunan = img;
        }
    }
    return bulunan;
}

TEST(TfrmUyari, OnePictureByKind)
{
    const char *beklenen[] = {"imgOlumlu", "imgDikkat", "imgUyari"};
    // Kinds 0, 1 and 2 select imgOlumlu, imgDikkat and imgUyari in that order; a fresh window for
    // each kind keeps an earlier choice from carrying over.
    for (int tur = 0; tur < 3; ++tur) {
        TfrmUyari frm;
        frm.mesajAyarla(QStringLiteral("Kayıt tamamlandı"), tur);
        QLabel *img = gorunenResim(&frm);
        ASSERT_NE(img, nullptr) << "kind " << tur;
        EXPECT_EQ(img->objectName(), QLatin1String(beklenen[tur]));
        // A label that is shown but empty would pass the name check, so the pixmap is checked too.
        EXPECT_FALSE(img->pixmap().isNull());
    }
}

TEST(TfrmUyari, LooksAsAMessageWindow)
{
    TfrmUyari frm;
    frm.mesajAyarla(QStringLiteral("<b>Stok</b> bulunamadı"), 1);
    auto *lbl = frm.findChild<QLabel *>(QStringLiteral("lblMesaj"));
    ASSERT_NE(lbl, nullptr);
    // Shown as typed, never as markup.
    EXPECT_EQ(lbl->text(), QStringLiteral("<b>Stok</b> bulunamadı"));
    EXPECT_EQ(lbl->textFormat(), Qt::PlainText);
    EXPECT_TRUE(lbl->wordWrap());
    EXPECT_TRUE(lbl->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(lbl->font().bold());
    EXPECT_TRUE(frm.windowTitle().isEmpty());
    // windowType() masks the flags down to the type bits, so this holds even with
    // WindowStaysOnTopHint set.
    EXPECT_EQ(frm.windowType(), Qt::Tool);
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowStaysOnTopHint);
    auto *btn = frm.findChild<QPushButton *>(QStringLiteral("btnTamam"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->text(), QStringLiteral("Tamam"));
}

TEST(MesajGoster, ShowsTheWindowModallyUntilTamam)
{
    // Key_unknown selects the mouse-click branch below, so Return, Escape and a click on Tamam are
    // each tried once.
    for (Qt::Key tus : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_unknown}) {
        QString gorulenMetin, gorulenResim;
        bool ortada = false;
        // The lambda captures by reference; it runs inside MesajGoster's modal loop, while these
        // locals are still alive.
        modalPencerede([&](QWidget *w) {
            auto *frm = beklenen<TfrmUyari>(w);
            if (!frm)
                return;
            gorulenMetin = frm->lblMesaj->text();
            if (QLabel *img = gorunenResim(frm))
                gorulenResim = img->objectName();
            const QRect ekran = frm->screen()->availableGeometry();
            // A tolerance of two pixels allows for rounding when the window is centred on the
            // screen's available area.
            ortada = (frm->frameGeometry().center() - ekran.center()).manhattanLength() <= 2;
            if (tus == Qt::Key_unknown)
                QTest::mouseClick(frm->btnTamam, Qt::LeftButton);
            else
                tusBas(frm, tus);
        });
        // Blocks until the window closes; kind 2 should show imgUyari.
        MesajGoster(QStringLiteral("Sepet boş"), 2);
        EXPECT_EQ(gorulenMetin, QStringLiteral("Sepet boş"));
        EXPECT_EQ(gorulenResim, QStringLiteral("imgUyari"));
        EXPECT_TRUE(ortada);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(Onayla, TrueExactlyForEvet)
{
    // Each case closes the question window in a different way; only Evet and Enter answer true,
    // because Evet is the default button.
    const struct
    {
        const char *ad;
        std::function<void(TfrmSorgu *)> islem;
        bool beklenen;
    } durumlar[] = {
        {"Evet clicked", [](TfrmSorgu *f) { QTest::mouseClick(f->btnEvet, Qt::LeftButton); }, true},
        {"Hayır clicked", [](TfrmSorgu *f) { QTest::mouseClick(f->btnHayir, Qt::LeftButton); }, false},
        {"Enter", [](TfrmSorgu *f) { tusBas(f, Qt::Key_Return); }, true},
        {"Escape", [](TfrmSorgu *f) { tusBas(f, Qt::Key_Escape); }, false},
        {"window closed", [](TfrmSorgu *f) { f->close(); }, false},
    };
    for (const auto &d : durumlar) {
        QString baslik, metin;
        modalPencerede([&](QWidget *w) {
            auto *frm = beklenen<TfrmSorgu>(w);
            if (!frm)
                return;
            baslik = frm->windowTitle();
            metin = frm->lblMesaj->text();
            // d is captured by reference from the loop; the lambda finishes before Onayla returns,
            // so it never outlives the element.
            d.islem(frm);
        });
        EXPECT_EQ(Onayla(QStringLiteral("Sipariş silinsin mi?")), d.beklenen) << d.ad;
        EXPECT_EQ(baslik, QStringLiteral("Onay")) << d.ad;
        EXPECT_EQ(metin, QStringLiteral("Sipariş silinsin mi?")) << d.ad;
    }
}

TEST(TfrmSorgu, Buttons)
{
    TfrmSorgu frm;
    EXPECT_EQ(frm.btnEvet->text(), QStringLiteral("Evet"));
    EXPECT_EQ(frm.btnHayir->text(), QStringLiteral("Hayır"));
    // Evet being the default button is what makes Enter answer yes in the Onayla test.
    EXPECT_TRUE(frm.btnEvet->isDefault());
    EXPECT_FALSE(frm.btnHayir->isDefault());
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(Etkilesim, SystemErrorBoxIsACriticalMessageBox)
{
    QString baslik, metin;
    QMessageBox::Icon simge = QMessageBox::NoIcon;
    modalPencerede([&](QWidget *w) {
        auto *kutu = beklenen<QMessageBox>(w);
        if (!kutu)
            return;
        baslik = kutu->windowTitle();
        metin = kutu->text();
        simge = kutu->icon();
        // Accepting ends the message box's loop, so sistemHatasi returns.
        kutu->accept();
    });
    // aktif() is the real interaction here, because no recorder is alive in this test.
    TEtkilesim::aktif().sistemHatasi(QStringLiteral("Hata"), QStringLiteral("Ini dosyadan okunamadı"));
    EXPECT_EQ(baslik, QStringLiteral("Hata"));
    EXPECT_EQ(metin, QStringLiteral("Ini dosyadan okunamadı"));
    EXPECT_EQ(simge, QMessageBox::Critical);
}

TEST(KayitliEtkilesim, RecordsAndAnswersFromTheQueue)
{
    // The recorder makes itself aktif() when constructed and brings back the previous one when
    // destroyed, including when recorders are nested.
    TEtkilesim *gercek = &TEtkilesim::aktif();
    {
        TKayitliEtkilesim kayit;
        EXPECT_EQ(&TEtkilesim::aktif(), &kayit);
        // Answers are used in order, one for each Onayla call.
        kayit.cevapla({true, false});

        MesajGoster(QStringLiteral("Bilgi"), 0);
        EXPECT_TRUE(Onayla(QStringLiteral("Birinci?")));
        EXPECT_FALSE(Onayla(QStringLiteral("İkinci?")));
        EXPECT_FALSE(Onayla(QStringLiteral("Üçüncü?"))); // queue empty: "Hayır"
        TEtkilesim::aktif().sistemHatasi(QStringLiteral("Hata"), QStringLiteral("Olmadı"));

        // One entry per call, in order: a message, three questions and one system error.
        ASSERT_EQ(kayit.kayitlar.size(), 5);
        EXPECT_EQ(kayit.kayitlar[0].tur, TKayitliEtkilesim::Tur::Mesaj);
        EXPECT_EQ(kayit.kayitlar[0].mesajTuru, 0);
        EXPECT_TRUE(kayit.kayitlar[1].cevap);
        EXPECT_EQ(kayit.mesajlar(), QStringList{QStringLiteral("Bilgi")});
        EXPECT_EQ(kayit.sorular(),
                  (QStringList{QStringLiteral("Birinci?"), QStringLiteral("İkinci?"), QStringLiteral("Üçüncü?")}));
        EXPECT_EQ(kayit.hatalar(), QStringList{QStringLiteral("Olmadı")});
        ASSERT_NE(kayit.son(), nullptr);
        EXPECT_EQ(kayit.son()->baslik, QStringLiteral("Hata"));

        {
            // A nested recorder takes over while it lives, so the message lands in ic and kayit
            // still holds only Bilgi.
            TKayitliEtkilesim ic;
            MesajGoster(QStringLiteral("İçeride"), 1);
            EXPECT_EQ(ic.mesajlar().size(), 1);
        }
        EXPECT_EQ(&TEtkilesim::aktif(), &kayit);
        EXPECT_EQ(kayit.mesajlar().size(), 1);
    }
    EXPECT_EQ(&TEtkilesim::aktif(), gercek);
}

} // namespace
