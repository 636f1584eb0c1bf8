#pragma once
// The web engine behind TTarayici, as the separately loaded module (velunor-tarayici) offers it.
// The engine's libraries are large; linked into the program they cost every start tens of
// milliseconds of loading, so only this module links them and TTarayici loads it on first use.
// Plain C++ types only: the program never includes an engine header.
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// One engine view with its page; widget() is owned by the parent given at creation.
class TTarayiciGorunumu
{
public:
    virtual ~TTarayiciGorunumu() = default;
    virtual QWidget *widget() = 0;
    virtual void ac(const QUrl &adres) = 0;
    virtual void yenile() = 0;
    virtual QUrl adres() const = 0;
    virtual bool geriGidebilir() const = 0;
    virtual bool ileriGidebilir() const = 0;
    virtual void geri() = 0;
    virtual void ileri() = 0;
};

struct TTarayiciOlaylari
{
    std::function<void(bool basarili)> yuklendi;
    std::function<void(const QUrl &istenen)> yeniPencereEngellendi;
};

// The module's one entry point: a view in sahip with the shared profile (made on the first call,
// its HTTP cache in onbellekKlasoru), or with gizli an off-the-record profile that keeps nothing
// on disk (cache, cookies, history live in memory and end with the process).
using TTarayiciGorunumuUretici = TTarayiciGorunumu *(*)(QWidget *sahip, const QString &onbellekKlasoru, bool gizli,
                                                         const TTarayiciOlaylari &olaylar);
#define VELUNOR_TARAYICI_GIRISI "velunorTarayiciGorunumu"
