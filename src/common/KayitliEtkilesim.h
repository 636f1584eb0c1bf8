#pragma once
#include "common/Etkilesim.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

// Scripted interaction for tests: records everything that would have been shown and answers
// questions from a queue. Constructing one installs it; destroying it restores the one that
// was installed before.
class TKayitliEtkilesim : public TEtkilesim
{
public:
    enum class Tur { Mesaj, Sorgu, SistemHatasi, Program, DosyaKaydet, Adres, RaporOnizleme, Yazici, Bildirim };

    struct Kayit
    {
        Tur tur;
        QString metin;
        int mesajTuru = -1;  // kind of a message, -1 otherwise
        QString baslik;      // title of a system error box
        bool cevap = false;  // answer given to a question
    };

    TKayitliEtkilesim();
    ~TKayitliEtkilesim() override;
    TKayitliEtkilesim(const TKayitliEtkilesim &) = delete;
    TKayitliEtkilesim &operator=(const TKayitliEtkilesim &) = delete;

    void mesaj(const QString &text, int tur) override;
    bool sorgu(const QString &text) override;
    void sistemHatasi(const QString &baslik, const QString &text) override;
    // Records the program (in metin) and its arguments (in baslik, joined by spaces); answers
    // programSonucu.
    bool programBaslat(const QString &program, const QStringList &args) override;
    // Records the proposed name (in metin) and the title (in baslik); answers the next scripted
    // path, empty (cancelled) when none is left.
    QString dosyaKaydet(const QString &baslik, const QString &onerilen, const QString &filtre) override;
    // Records the address (in metin); answers true.
    bool adresAc(const QString &adres) override;
    // Records the report's name (in metin) and keeps a copy of it, bindings included, in raporlar.
    void raporOnizle(const TRapor &rapor) override;
    // Records the page count (in metin); answers true with the printer writing a PDF to yaziciPdf
    // when that is set, otherwise false (cancelled).
    bool yaziciSec(QPrinter &yazici, int sayfaSayisi) override;
    // Records the notification's object name (in metin) and its title (in baslik) without showing
    // it; bildirimIslemi, when set, gets the window (a test clicks it there).
    void bildirimGoster(QDialog &pencere) override;
    std::function<void(QDialog &)> bildirimIslemi;

    // Answers for the next questions, first one first; an empty queue answers "Hayır".
    void cevapla(std::initializer_list<bool> cevaplar);
    // Paths the next save dialogs answer, first one first.
    void dosyaSec(std::initializer_list<QString> yollar);

    QList<Kayit> kayitlar;
    QList<bool> cevaplar;
    QStringList dosyalar;
    QList<std::shared_ptr<const TRapor>> raporlar; // previewed reports, in order
    QString yaziciPdf;
    bool programSonucu = true;

    QStringList mesajlar() const;  // texts of the messages, in order
    QStringList sorular() const;   // texts of the questions, in order
    QStringList hatalar() const;   // texts of the system error boxes, in order
    QStringList kaydetmeler() const; // proposed names of the save dialogs, in order
    QStringList adresler() const;  // addresses opened, in order
    const Kayit *son() const;      // the last record or nullptr
    void temizle();

private:
    TEtkilesim *onceki_;
};
