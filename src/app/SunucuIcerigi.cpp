/*
 * Connects the main window's picture labels, arrow buttons, scrolling line and timers to server
 * content. The constructor gives each picture list and the text list its fetch statement, builds
 * the moving-text widget inside ledHaber, and filters double clicks on the three picture labels.
 * It also wires the notifier's signals to the tick, search and request slots. A tick advances a
 * list and redraws its label. A double click turns the current row into a search or web-page
 * signal on the notifier, which comes back here to aramaYap or to opening the address.
 */
#include "app/SunucuIcerigi.h"
#include "app/SunucuMesajlari.h"
#include "app/TAltBant.h"
#include "app/TKayanYazi.h"
#include "app/TfrmIstekSikayet.h"
#include "app/TfrmListeMain.h"
#include "catalogue/TAramaSayfasi.h"
#include "common/Etkilesim.h"
#include "common/HataYonetimi.h"
#include "server/Query.h"
#include "session/TBildirim.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

TSunucuIcerigi::TSunucuIcerigi(TfrmListeMain &pencere, std::function<TConnection &()> baglanti,
                               const TProgramUser &kullanici, const TProperties &ayarlar)
    : QObject(&pencere), m_pencere(pencere), m_baglanti(std::move(baglanti)), m_kullanici(kullanici),
      m_ayarlar(ayarlar), m_mesajlar(new TSunucuMesajlari(m_baglanti, kullanici, ayarlar, &pencere))
{
    // The left and right banners are sorted by ascending INCKEYNO, and the footer by descending
    // (the azalan flag).
    solBanner.getir = [this] { return listeGetir(QStringLiteral("EXEC ap_GetBannerNew 'L'"), false); };
    sagBanner.getir = [this] { return listeGetir(QStringLiteral("EXEC ap_GetBannerNew 'R'"), false); };
    footer.getir = [this] { return listeGetir(QStringLiteral("EXEC ap_GetFooter"), true); };
    // Texts are asked for the session's addressee from icerikMuhatabi. The sure column is taken as
    // seconds by yuruyenYaziTik.
    yuruyenYazi.getir = [this] {
        const TIcerikMuhatabi h = icerikMuhatabi(m_kullanici);
        TQuery q(m_baglanti());
        q.setSql(QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"));
        q.setParam(QStringLiteral("PLAKODU"), h.plaKodu);
        q.setParam(QStringLiteral("CARIKOD"), h.cariKod);
        TRecordSet rs = q.open();
        QVector<TYuruyenYaziListesi::Yazi> v;
        for (rs.first(); !rs.eof(); rs.next())
            v.push_back({rs.asString(QStringLiteral("yazi")), int(rs.asInteger(QStringLiteral("sure")))});
        return v;
    };

    TAramaSayfasi *arama = pencere.tabArama;
    // The moving text fills the scrolling line.
    arama->ledHaber->setText(QString());
    // The line's own text is cleared and a layout is set on it, so the moving widget covers the
    // line edit with 4-pixel side margins.
    auto *yer = new QHBoxLayout(arama->ledHaber);
    yer->setContentsMargins(4, 0, 4, 0);
    kayanYazi = new TKayanYazi(arama->ledHaber);
    yer->addWidget(kayanYazi);

    for (QLabel *l : {arama->imgBanner, arama->imgBanner2, pencere.pnlFooter->imgFooter}) {
        l->clear();
        // The filter takes double clicks on these three labels; see eventFilter.
        l->installEventFilter(this);
    }
    connect(arama->btnBannerIleri, &QToolButton::clicked, this, &TSunucuIcerigi::bannerIleri);
    connect(arama->btnBannerGeri, &QToolButton::clicked, this, &TSunucuIcerigi::bannerGeri);
    connect(pencere.pnlFooter->btnFooterIleri, &QToolButton::clicked, this, &TSunucuIcerigi::footerIleri);
    connect(pencere.pnlFooter->btnFooterGeri, &QToolButton::clicked, this, &TSunucuIcerigi::footerGeri);

    TBildirim &b = TBildirim::ornek();
    connect(&b, &TBildirim::girisMesajlariIstendi, m_mesajlar, &TSunucuMesajlari::girisMesaji);
    // The poll timers are handed over so each poll can stop and restart its own timer.
    connect(&b, &TBildirim::reklamZamani, this, [this] { m_mesajlar->reklam(m_pencere.tmrReklam); });
    connect(&b, &TBildirim::reklam2Zamani, this, [this] { m_mesajlar->reklam2(m_pencere.tmrReklam2); });
    connect(&b, &TBildirim::bannerZamani, this, &TSunucuIcerigi::bannerTik);
    connect(&b, &TBildirim::footerZamani, this, &TSunucuIcerigi::footerTik);
    connect(&b, &TBildirim::yuruyenYaziZamani, this, &TSunucuIcerigi::yuruyenYaziTik);
    connect(&b, &TBildirim::istekSikayetIstendi, this, &TSunucuIcerigi::istekSikayet);
    connect(&b, &TBildirim::reklamAramasiIstendi, this, &TSunucuIcerigi::aramaYap);
    // A failure to open the address leaves the slot as a std::runtime_error naming the address.
    connect(&b, &TBildirim::webSayfasiIstendi, this, [](const QString &adres) {
        if (!TEtkilesim::aktif().adresAc(adres))
            throw std::runtime_error(QStringLiteral("Adres açılamadı: %1").arg(adres).toStdString());
    });
}

TSunucuIcerigi::~TSunucuIcerigi() = default;

QVector<TReklamSatiri> TSunucuIcerigi::listeGetir(const QString &komut, bool azalan)
{
    TRecordSet rs = openQuery(m_baglanti(), komut);
    QVector<TReklamSatiri> v;
    v.reserve(rs.recordCount());
    for (rs.first(); !rs.eof(); rs.next()) {
        TReklamSatiri s;
        s.inckeyno = rs.asInteger(QStringLiteral("INCKEYNO"));
        // A null RESIM leaves the pixmap empty. Bytes that fail to decode also leave it null, and
        // resimKoy shows either case as an empty label.
        if (!rs.isNull(QStringLiteral("RESIM")))
            s.resim.loadFromData(rs.value(QStringLiteral("RESIM")).toByteArray());
        s.aramaText = rs.asString(QStringLiteral("ARAMATEXT")).trimmed();
        s.marka = rs.asString(QStringLiteral("MARKA")).trimmed();
        s.link = rs.asString(QStringLiteral("LINK")).trimmed();
        // ISLINK is trimmed and upper-cased before being kept, so the server's case does not
        // matter.
        s.isLink = rs.asString(QStringLiteral("ISLINK")).trimmed().toUpper();
        v.push_back(std::move(s));
    }
    // stable_sort keeps the server's order among equal keys. Example: keys 5, 2, 9 become 2, 5, 9
    // for the banners and 9, 5, 2 for the footer.
    std::stable_sort(v.begin(), v.end(), [azalan](const TReklamSatiri &a, const TReklamSatiri &b) {
        return azalan ? a.inckeyno > b.inckeyno : a.inckeyno < b.inckeyno;
    });
    return v;
}

namespace {

void resimKoy(QLabel *l, const TReklamSatiri *s)
{
    // A row without a picture clears the label instead of leaving the previous picture in place.
    if (s && !s->resim.isNull())
        l->setPixmap(s->resim);
    else
        l->clear();
}

} // namespace

void TSunucuIcerigi::bannerGoster()
{
    resimKoy(m_pencere.tabArama->imgBanner, solBanner.gecerli());
    resimKoy(m_pencere.tabArama->imgBanner2, sagBanner.gecerli());
}

void TSunucuIcerigi::footerGoster() { resimKoy(m_pencere.pnlFooter->imgFooter, footer.gecerli()); }

// Rotation ticks ignore every error; the timer keeps running.
void TSunucuIcerigi::bannerTik()
{
    // Both banners share BannerTekrar, and footerTik uses the same setting.
    const int tekrar = m_pencere.ayar().BannerTekrar;
    // Each side has its own try, so a failed fetch of the left list does not stop the right one
    // from advancing. The labels are redrawn in every case.
    try {
        solBanner.tik(tekrar);
    } catch (const std::exception &) {
    }
    try {
        sagBanner.tik(tekrar);
    } catch (const std::exception &) {
    }
    bannerGoster();
}

void TSunucuIcerigi::footerTik()
{
    try {
        footer.tik(m_pencere.ayar().BannerTekrar);
    } catch (const std::exception &) {
    }
    footerGoster();
}

void TSunucuIcerigi::bannerIleri()
{
    // The arrows move both banners together and do nothing until both lists are loaded.
    if (!solBanner.yuklu() || !sagBanner.yuklu())
        return;
    solBanner.ileri();
    sagBanner.ileri();
    bannerGoster();
}

void TSunucuIcerigi::bannerGeri()
{
    if (!solBanner.yuklu() || !sagBanner.yuklu())
        return;
    solBanner.geri();
    sagBanner.geri();
    bannerGoster();
}

void TSunucuIcerigi::footerIleri()
{
    if (!footer.yuklu())
        return;
    footer.ileri();
    footerGoster();
}

void TSunucuIcerigi::footerGeri()
{
    if (!footer.yuklu())
        return;
    footer.geri();
    footerGoster();
}

// Each text stays its own seconds; the list starts over after the last. A tick that fails keeps
// the rotation going: the timer starts again with its last interval.
void TSunucuIcerigi::yuruyenYaziTik()
{
    QTimer *t = m_pencere.tmrYuruyenYazi;
    // The timer is stopped first so the next tick is timed from the end of this one. It is started
    // again at the end whatever happened.
    t->stop();
    try {
        kayanYazi->setGecikme(m_pencere.ayar().YaziHizi);
        if (const TYuruyenYaziListesi::Yazi *y = yuruyenYazi.tik()) {
            kayanYazi->durdur();
            kayanYazi->setMetin(y->yazi);
            m_pencere.tabArama->ledHaber->setToolTip(y->yazi);
            kayanYazi->baslat();
            // The interval is the text's own seconds, at least one. For example, sure 0 or -3
            // gives 1000 ms, and sure 7 gives 7000 ms. With nothing to show, the interval stays as
            // it was.
            t->setInterval(qMax(1, y->sure) * 1000);
        }
    } catch (const std::exception &) {
    }
    t->start();
}

void TSunucuIcerigi::resimCiftTiklandi(int hangisi)
{
    // Values 0 and 1 are the banners, which share tmrBanner. Any other value is treated as the
    // footer with tmrFooter.
    const bool bannerMi = hangisi != 2;
    QTimer *t = bannerMi ? m_pencere.tmrBanner : m_pencere.tmrFooter;
    const TReklamSatiri *s = hangisi == 0 ? solBanner.gecerli() : hangisi == 1 ? sagBanner.gecerli() : footer.gecerli();
    // A timer that was already stopped before the click stays stopped afterwards.
    const bool calisiyordu = t->isActive();
    t->stop();
    try {
        if (s) {
            const TReklamTiklamasi k = reklamTiklamasi(*s);
            TBildirim &b = TBildirim::ornek();
            if (k.tur == TReklamTiklamasi::Arama)
                Q_EMIT b.reklamAramasiIstendi(k.aramaText, k.marka);
            else if (k.tur == TReklamTiklamasi::Adres)
                Q_EMIT b.webSayfasiIstendi(k.adres);
        }
    } catch (const std::exception &e) {
        // An error thrown while the signal is handled is reported to the user here, and the timer
        // is still restored below.
        HataYonetimi::bildir(e, this);
    }
    // After a banner double click the search boxes are emptied, even when the row asked for
    // nothing.
    if (bannerMi)
        aramaKutulariniBosalt();
    if (calisiyordu)
        t->start();
}

void TSunucuIcerigi::aramaKutulariniBosalt()
{
    m_pencere.tabArama->edtHizliArama->clear();
    m_pencere.tabArama->cmbMarka->setCurrentIndex(-1);
}

// The search of a banner: its text into the quick-search box, its brand into the brand box,
// the search run, both boxes emptied again.
void TSunucuIcerigi::aramaYap(const QString &metin, const QString &marka)
{
    TAramaSayfasi *a = m_pencere.tabArama;
    m_pencere.btnAramaClick();
    a->edtHizliArama->setText(metin);
    if (marka.isEmpty()) {
        a->cmbMarka->setCurrentIndex(-1);
    } else {
        // Brands are matched without regard to case. A brand missing from the box is appended so
        // it can still be selected.
        int i = a->cmbMarka->findText(marka, Qt::MatchFixedString);
        if (i < 0) {
            a->cmbMarka->addItem(marka);
            i = a->cmbMarka->count() - 1;
        }
        a->cmbMarka->setCurrentIndex(i);
    }
    // The boxes are emptied whether bul succeeds or throws, and the error still goes on to the
    // caller.
    try {
        a->bul();
    } catch (...) {
        aramaKutulariniBosalt();
        throw;
    }
    aramaKutulariniBosalt();
}

bool TSunucuIcerigi::eventFilter(QObject *o, QEvent *e)
{
    // Only double clicks on the three picture labels are consumed, and returning true keeps them
    // from the label. Every other event or object goes to the base filter.
    if (e->type() == QEvent::MouseButtonDblClick) {
        TAramaSayfasi *a = m_pencere.tabArama;
        if (o == a->imgBanner)
            resimCiftTiklandi(0);
        else if (o == a->imgBanner2)
            resimCiftTiklandi(1);
        else if (o == m_pencere.pnlFooter->imgFooter)
            resimCiftTiklandi(2);
        else
            return QObject::eventFilter(o, e);
        return true;
    }
    return QObject::eventFilter(o, e);
}

void TSunucuIcerigi::istekSikayet()
{
    // The request form is modal and is built on the current connection each time.
    TfrmIstekSikayet frm(m_baglanti(), m_kullanici, &m_pencere);
    frm.exec();
}
