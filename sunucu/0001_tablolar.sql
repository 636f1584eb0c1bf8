-- The client's own tables: widths, nullability, defaults, primary keys and unique keys as the
-- embedded company database declares them. Each table is created only when it is missing, so
-- the script can run again. Identity columns are the keys the client never writes itself.

IF OBJECT_ID(N'dbo.TB_ARACMARKA', N'U') IS NULL
CREATE TABLE dbo.TB_ARACMARKA (
    ARAC_MARKA  VARCHAR(30) NOT NULL,
    SIRA        INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_ARACMARKA PRIMARY KEY (ARAC_MARKA)
);
GO

-- SINIF: 'BINEK' passenger car or 'TICARI' light commercial (also sub-group 2 of the items).
IF OBJECT_ID(N'dbo.TB_ARACMODEL', N'U') IS NULL
CREATE TABLE dbo.TB_ARACMODEL (
    ARAC_MARKA  VARCHAR(30) NOT NULL,
    ARAC_MODEL  VARCHAR(40) NOT NULL,
    SINIF       VARCHAR(10) NOT NULL DEFAULT '',
    YIL_BAS     INT NOT NULL DEFAULT 0,
    YIL_BIT     INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_ARACMODEL PRIMARY KEY (ARAC_MARKA, ARAC_MODEL)
);
GO

IF OBJECT_ID(N'dbo.TB_ARAMA', N'U') IS NULL
CREATE TABLE dbo.TB_ARAMA (
    ID          INT IDENTITY(1,1) NOT NULL,
    ZAMANI      DATETIME NULL DEFAULT GETDATE(),
    KULLID      VARCHAR(35) NOT NULL,
    TERMINALNO  INT NOT NULL,
    KISIT1      VARCHAR(250) NOT NULL DEFAULT '',
    SONUC       INT NOT NULL DEFAULT 0,
    AKTIFSURE   FLOAT NULL,
    CONSTRAINT PK_TB_ARAMA PRIMARY KEY (ID)
);
GO

-- Company settings: one row, read with "select * from tb_ayarlar".
IF OBJECT_ID(N'dbo.TB_AYARLAR', N'U') IS NULL
CREATE TABLE dbo.TB_AYARLAR (
    ID                  INT NOT NULL,
    FIRMAUNVAN          VARCHAR(120) NOT NULL DEFAULT '',
    PRG_BASLIK          VARCHAR(100) NOT NULL DEFAULT '',
    PRG_BILGI           VARCHAR(200) NOT NULL DEFAULT '',
    WEBADRESI           VARCHAR(200) NOT NULL DEFAULT '',
    teccat_adres        VARCHAR(250) NOT NULL DEFAULT '',
    SERINO              VARCHAR(5) NOT NULL DEFAULT '',
    VERSIYON            VARCHAR(20) NOT NULL DEFAULT '',
    SERIOTOGELSIN       CHAR(1) NOT NULL DEFAULT 'H',
    MUHASEBEONAY        CHAR(1) NOT NULL DEFAULT 'H',
    YASLANDIRMACIKSIN   CHAR(1) NOT NULL DEFAULT 'H',
    SIPARIS_UYARISI     CHAR(1) NOT NULL DEFAULT 'H',
    YAZIHIZI            INT NOT NULL DEFAULT 100,
    WEBOEM              INT NOT NULL DEFAULT 0,
    BANNER_SURE         INT NOT NULL DEFAULT 10,
    BANNER_TEKRAR       INT NOT NULL DEFAULT 10,
    ALTBANNER           CHAR(1) NOT NULL DEFAULT 'H',
    USTBANNER           CHAR(1) NOT NULL DEFAULT 'H',
    YURUYENYAZI         CHAR(1) NOT NULL DEFAULT 'H',
    YAZI_TEKRAR         INT NOT NULL DEFAULT 1,
    ISSIPARISBAKIYE     INT NOT NULL DEFAULT 0,
    SUBE_KODU           INT NOT NULL DEFAULT 0,
    DEPO_KODU           INT NOT NULL DEFAULT 0,
    vtsunucu_dbase      VARCHAR(50) NOT NULL DEFAULT '',
    ISK1NAME            VARCHAR(30) NOT NULL DEFAULT N'İSK 1',
    ISK2NAME            VARCHAR(30) NOT NULL DEFAULT N'İSK 2',
    ISK3NAME            VARCHAR(30) NOT NULL DEFAULT N'İSK 3',
    ISK4NAME            VARCHAR(30) NOT NULL DEFAULT N'İSK 4',
    ISK5NAME            VARCHAR(30) NOT NULL DEFAULT N'İSK 5',
    ISK6NAME            VARCHAR(30) NOT NULL DEFAULT N'İSK 6',
    ISK7NAME            VARCHAR(30) NOT NULL DEFAULT N'İSK 7',
    KMPISKONTOSU        VARCHAR(30) NOT NULL DEFAULT '',
    CEPISKNAME          VARCHAR(30) NOT NULL DEFAULT '',
    SANALPOS_ISACTIVE   INT NOT NULL DEFAULT 0,
    SANALPOS_WEB_ADRES  VARCHAR(250) NOT NULL DEFAULT '',
    POS_IMAGE           VARBINARY(MAX) NULL,
    DOVIZ_ISVISIBLE     INT NOT NULL DEFAULT 0,
    HDOKUM_ISPASSWORD   INT NOT NULL DEFAULT 0,
    ISIRSALIYE          INT NOT NULL DEFAULT 0,
    FATURA_KILIT        INT NOT NULL DEFAULT 0,
    FATURA_MESAJ        VARCHAR(250) NOT NULL DEFAULT '',
    TUM_KILIT           INT NOT NULL DEFAULT 0,
    TUM_MESAJ           VARCHAR(250) NOT NULL DEFAULT '',
    ISSEPETSORGU        INT NOT NULL DEFAULT 0,
    ISPRINTCHECK        INT NOT NULL DEFAULT 0,
    ISMINSIPARIS        INT NOT NULL DEFAULT 0,
    ISPLSCHANGE         INT NOT NULL DEFAULT 0,
    IS_SIPARISLIMIT     INT NOT NULL DEFAULT 0,
    SIPARIS_LIMITTUTAR  FLOAT NOT NULL DEFAULT 0,
    SIPARIS_LIMITMESAJ  VARCHAR(250) NOT NULL DEFAULT '',
    IS_KARGOLIMIT       INT NOT NULL DEFAULT 0,
    KARGO_LIMITTUTAR    FLOAT NOT NULL DEFAULT 0,
    KARGO_LIMITMESAJ    VARCHAR(250) NOT NULL DEFAULT '',
    VADE_UYARI          INT NOT NULL DEFAULT 0,
    VADE_ALTLIMIT       FLOAT NOT NULL DEFAULT 0,
    VADE_GECMISGUN      INT NOT NULL DEFAULT 0,
    VADE_MESAJ          VARCHAR(250) NOT NULL DEFAULT '',
    ISBAKIYETAKIBI      INT NOT NULL DEFAULT 0,
    ISKALEMNOT          INT NOT NULL DEFAULT 0,
    COKLUCARI           INT NOT NULL DEFAULT 0,
    PROJE_KODU          VARCHAR(20) NOT NULL DEFAULT '',
    IS_PROJE            INT NOT NULL DEFAULT 0,
    AKTARIM_TIPI        VARCHAR(20) NOT NULL DEFAULT '',
    DEK_SERINO          VARCHAR(5) NOT NULL DEFAULT '',
    IS_AKTARIM          INT NOT NULL DEFAULT 0,
    MUADILVARYOK        INT NOT NULL DEFAULT 0,
    MUADILGELSIN        CHAR(1) NOT NULL DEFAULT 'H',
    EKRAN_KARARTMA      INT NOT NULL DEFAULT 0,
    ISKATALOG           INT NOT NULL DEFAULT 0,
    KATALOG_NAME        VARCHAR(30) NOT NULL DEFAULT 'Repxpert',
    MUSTERIISIM         CHAR(1) NOT NULL DEFAULT 'H',
    FIYATSEKMESI        CHAR(1) NOT NULL DEFAULT 'H',
    OEMWEB_ADRES        VARCHAR(250) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_AYARLAR PRIMARY KEY (ID)
);
GO

-- Monthly BA/BS declarations (TIP 'BA' purchases, 'BS' sales).
IF OBJECT_ID(N'dbo.TB_BABS', N'U') IS NULL
CREATE TABLE dbo.TB_BABS (
    ID           INT IDENTITY(1,1) NOT NULL,
    CARI_KODU    VARCHAR(35) NOT NULL,
    AY           VARCHAR(7) NOT NULL,
    BELGE_ADEDI  INT NOT NULL DEFAULT 0,
    TIP          VARCHAR(2) NOT NULL,
    NETTOPLAM    FLOAT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_BABS PRIMARY KEY (ID)
);
GO

IF OBJECT_ID(N'dbo.TB_BANKABILGILERI', N'U') IS NULL
CREATE TABLE dbo.TB_BANKABILGILERI (
    ID         INT IDENTITY(1,1) NOT NULL,
    banka_adi  VARCHAR(50) NOT NULL,
    subesi     VARCHAR(50) NOT NULL DEFAULT '',
    hesap_no   VARCHAR(30) NOT NULL DEFAULT '',
    iban_no    VARCHAR(34) NOT NULL DEFAULT '',
    aciklama   VARCHAR(100) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_BANKABILGILERI PRIMARY KEY (ID)
);
GO

IF OBJECT_ID(N'dbo.TB_BANKABUYUKTAKSIT', N'U') IS NULL
CREATE TABLE dbo.TB_BANKABUYUKTAKSIT (
    ID        INT IDENTITY(1,1) NOT NULL,
    BANKAADI  VARCHAR(50) NOT NULL,
    ACIKLAMA  VARCHAR(50) NOT NULL DEFAULT '',
    SIRA      INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_BANKABUYUKTAKSIT PRIMARY KEY (ID)
);
GO

-- Banner ('L' left, 'R' right) and footer ('F') pictures. ISLINK 'A': a search for ARAMATEXT and
-- MARKA; 'W': the web page LINK.
IF OBJECT_ID(N'dbo.TB_BANNER', N'U') IS NULL
CREATE TABLE dbo.TB_BANNER (
    INCKEYNO     INT IDENTITY(1,1) NOT NULL,
    YER          CHAR(1) NOT NULL,
    RESIM        VARBINARY(MAX) NULL,
    ARAMATEXT    VARCHAR(100) NOT NULL DEFAULT '',
    MARKA        VARCHAR(30) NOT NULL DEFAULT '',
    LINK         VARCHAR(300) NOT NULL DEFAULT '',
    ISLINK       CHAR(1) NOT NULL DEFAULT 'A',
    STOKKODU     VARCHAR(35) NOT NULL DEFAULT '',
    URETICIKODU  VARCHAR(35) NOT NULL DEFAULT '',
    AKTIF        CHAR(1) NOT NULL DEFAULT 'E',
    CONSTRAINT PK_TB_BANNER PRIMARY KEY (INCKEYNO)
);
GO

-- Sales regions of the customers.
IF OBJECT_ID(N'dbo.TB_BOLGE', N'U') IS NULL
CREATE TABLE dbo.TB_BOLGE (
    BOLGE_KODU    VARCHAR(10) NOT NULL,
    KOD_ACIKLAMA  VARCHAR(50) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_BOLGE PRIMARY KEY (BOLGE_KODU)
);
GO

-- Customer accounts.
-- CARI_DURUMU: 'B' locked for invoicing, 'C' locked for everything, '' open.
-- ISKONTO1..3: the customer's own discount chain in percent; CARICARPAN: price multiplier.
-- AYNICARI: accounts with the same non-empty key belong to one firm.
-- SIFRE1..SIFRE8: password digest per terminal number (MD5, 32 upper-case hex digits).
-- kl_ columns: the dealer's result-grid columns, as in TB_PLASIYER.
IF OBJECT_ID(N'dbo.TB_CARISABIT', N'U') IS NULL
CREATE TABLE dbo.TB_CARISABIT (
    CARI_KOD                  VARCHAR(35) NOT NULL,
    CARI_ISIM                 VARCHAR(120) NOT NULL DEFAULT '',
    YETKILI                   VARCHAR(60) NOT NULL DEFAULT '',
    ADRES1                    VARCHAR(120) NOT NULL DEFAULT '',
    ADRES2                    VARCHAR(120) NOT NULL DEFAULT '',
    IL                        VARCHAR(30) NOT NULL DEFAULT '',
    ILCE                      VARCHAR(30) NOT NULL DEFAULT '',
    POSTA_KODU                VARCHAR(10) NOT NULL DEFAULT '',
    TEL1                      VARCHAR(20) NOT NULL DEFAULT '',
    TEL2                      VARCHAR(20) NOT NULL DEFAULT '',
    FAKS                      VARCHAR(20) NOT NULL DEFAULT '',
    EMAIL                     VARCHAR(80) NOT NULL DEFAULT '',
    VERGI_DAIRESI             VARCHAR(40) NOT NULL DEFAULT '',
    VERGI_NO                  VARCHAR(15) NOT NULL DEFAULT '',
    BOLGE_KODU                VARCHAR(10) NOT NULL DEFAULT '',
    PLASIYER_KODU             VARCHAR(15) NOT NULL DEFAULT '',
    KOSUL_KODU                VARCHAR(15) NOT NULL DEFAULT '',
    ISKONTO1                  FLOAT NOT NULL DEFAULT 0,
    ISKONTO2                  FLOAT NOT NULL DEFAULT 0,
    ISKONTO3                  FLOAT NOT NULL DEFAULT 0,
    CARICARPAN                FLOAT NOT NULL DEFAULT 1,
    VADE_GUNU                 INT NOT NULL DEFAULT 0,
    RISK_LIMITI               FLOAT NOT NULL DEFAULT 0,
    CARI_DURUMU               CHAR(1) NOT NULL DEFAULT '',
    AYNICARI                  VARCHAR(15) NOT NULL DEFAULT '',
    IS_KARGOLIMIT             INT NOT NULL DEFAULT 0,
    SIFRE1                    VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE2                    VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE3                    VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE4                    VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE5                    VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE6                    VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE7                    VARCHAR(32) NOT NULL DEFAULT '',
    SIFRE8                    VARCHAR(32) NOT NULL DEFAULT '',
    KAYIT_TARIHI              DATETIME NULL,
    kl_baslik                 VARCHAR(30) NOT NULL DEFAULT N'SATIŞ FİYATINIZ',
    kl_carpan                 FLOAT NOT NULL DEFAULT 1,
    kl_resim                  INT NOT NULL DEFAULT 1,
    kl_stok_kodu              INT NOT NULL DEFAULT 1,
    kl_stok_adi               INT NOT NULL DEFAULT 1,
    kl_marka                  INT NOT NULL DEFAULT 1,
    kl_arac                   INT NOT NULL DEFAULT 1,
    kl_birim                  INT NOT NULL DEFAULT 1,
    kl_min_siparisadet        INT NOT NULL DEFAULT 1,
    kl_stok_durumu            INT NOT NULL DEFAULT 1,
    kl_bakiye                 INT NOT NULL DEFAULT 0,
    kl_liste_fiyati           INT NOT NULL DEFAULT 1,
    kl_ureticikodu            INT NOT NULL DEFAULT 1,
    kl_stoknot                INT NOT NULL DEFAULT 1,
    kl_isk1                   INT NOT NULL DEFAULT 1,
    kl_isk2                   INT NOT NULL DEFAULT 1,
    kl_isk3                   INT NOT NULL DEFAULT 1,
    kl_isk4                   INT NOT NULL DEFAULT 1,
    kl_isk5                   INT NOT NULL DEFAULT 1,
    kl_isk6                   INT NOT NULL DEFAULT 1,
    kl_isk7                   INT NOT NULL DEFAULT 0,
    kl_net_maliyet            INT NOT NULL DEFAULT 1,
    kl_kdv_dahil_net_maliyet  INT NOT NULL DEFAULT 1,
    kl_sizin_fiyatiniz        INT NOT NULL DEFAULT 0,
    kl_muadil                 INT NOT NULL DEFAULT 1,
    kl_tamamlayici            INT NOT NULL DEFAULT 1,
    kl_kampanya_fiyati        INT NOT NULL DEFAULT 0,
    kl_rafkodu                INT NOT NULL DEFAULT 0,
    kl_kampanya               INT NOT NULL DEFAULT 1,
    kl_dovizfiat              INT NOT NULL DEFAULT 0,
    kl_doviztipi              INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_CARISABIT PRIMARY KEY (CARI_KOD)
);
GO

-- What one dealer terminal may do; no row means orders allowed and the rest as designed.
IF OBJECT_ID(N'dbo.TB_CARIYETKI', N'U') IS NULL
CREATE TABLE dbo.TB_CARIYETKI (
    CARIKOD            VARCHAR(35) NOT NULL,
    TERMINALNO         INT NOT NULL,
    SIPARIS_GECME      INT NOT NULL DEFAULT 1,
    HAREKET_GORME      INT NOT NULL DEFAULT 1,
    YASLANDIRMA_GORME  INT NOT NULL DEFAULT 1,
    POS_KULLANIM       INT NOT NULL DEFAULT 1,
    BEKLEMEVRAK_GORME  INT NOT NULL DEFAULT 1,
    ENCOKSATAN_GORME   INT NOT NULL DEFAULT 1,
    REPXPERT_GORME     INT NULL,
    CONSTRAINT PK_TB_CARIYETKI PRIMARY KEY (CARIKOD, TERMINALNO)
);
GO

-- Cheques and promissory notes of the customers; DURUM 'B' = still pending.
IF OBJECT_ID(N'dbo.TB_CEKSENET', N'U') IS NULL
CREATE TABLE dbo.TB_CEKSENET (
    ID           INT IDENTITY(1,1) NOT NULL,
    CARI_KOD     VARCHAR(35) NOT NULL,
    EVRAK_TIPI   VARCHAR(10) NOT NULL,
    EVRAKNO      VARCHAR(20) NOT NULL,
    VADETARIH    DATETIME NOT NULL,
    ASIL_BORCLU  VARCHAR(100) NOT NULL DEFAULT '',
    TUTAR        FLOAT NOT NULL,
    EVRAK_BILGI  VARCHAR(100) NOT NULL DEFAULT '',
    CIRO_TARIH   DATETIME NULL,
    CIRO_ISIM    VARCHAR(100) NOT NULL DEFAULT '',
    SERINO       VARCHAR(20) NOT NULL DEFAULT '',
    DURUM        CHAR(1) NOT NULL DEFAULT 'B',
    CONSTRAINT PK_TB_CEKSENET PRIMARY KEY (ID)
);
GO

-- Currency rates; DOVIZ_ID 0 is the lira itself, 1 the dollar, 2 the euro.
IF OBJECT_ID(N'dbo.TB_DOVIZ', N'U') IS NULL
CREATE TABLE dbo.TB_DOVIZ (
    DOVIZ_ID        INT IDENTITY(1,1) NOT NULL,
    DOVIZ_KODU      VARCHAR(5) NOT NULL DEFAULT '',
    DOVIZ_ACIKLAMA  VARCHAR(30) NOT NULL DEFAULT '',
    DOVIZ_DEGER     FLOAT NOT NULL DEFAULT 0,
    TARIH           DATETIME NULL,
    CONSTRAINT PK_TB_DOVIZ PRIMARY KEY (DOVIZ_ID)
);
GO

-- Price history: one row per change of an item's list price (SATIS_FIAT1), with the price before
-- and after. The "price changed" list reads the rows of the last days.
IF OBJECT_ID(N'dbo.TB_FIYAT_GECMISI', N'U') IS NULL
CREATE TABLE dbo.TB_FIYAT_GECMISI (
    ID          INT IDENTITY(1,1) NOT NULL,
    STOK_KODU   VARCHAR(35) NOT NULL,
    TARIH       DATETIME NOT NULL,
    ESKI_FIYAT  FLOAT NOT NULL DEFAULT 0,
    YENI_FIYAT  FLOAT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_FIYAT_GECMISI PRIMARY KEY (ID)
);
GO

-- Requests and suggestions written from the "İstek Öneri" window.
IF OBJECT_ID(N'dbo.TB_ISTEKSIKAYET', N'U') IS NULL
CREATE TABLE dbo.TB_ISTEKSIKAYET (
    ID            INT IDENTITY(1,1) NOT NULL,
    CARI_KOD      VARCHAR(35) NOT NULL,
    KAYITID       VARCHAR(35) NOT NULL,
    MESSAGE       VARCHAR(4000) NOT NULL,
    KAYIT_ZAMANI  DATETIME NULL DEFAULT GETDATE(),
    CONSTRAINT PK_TB_ISTEKSIKAYET PRIMARY KEY (ID)
);
GO

-- Web catalogues of the "Kataloglar" page.
IF OBJECT_ID(N'dbo.TB_KATALOG', N'U') IS NULL
CREATE TABLE dbo.TB_KATALOG (
    ID            INT IDENTITY(1,1) NOT NULL,
    katalogisim   VARCHAR(100) NOT NULL,
    katalogadres  VARCHAR(500) NOT NULL DEFAULT '',
    SIRA          INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_KATALOG PRIMARY KEY (ID)
);
GO

-- Discount conditions: a customer's KOSUL_KODU selects the rates of its brand row (or of the
-- row with an empty MARKA when the brand has none).
IF OBJECT_ID(N'dbo.TB_KOSUL', N'U') IS NULL
CREATE TABLE dbo.TB_KOSUL (
    KOSUL_KODU  VARCHAR(15) NOT NULL,
    ACIKLAMA    VARCHAR(60) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_KOSUL PRIMARY KEY (KOSUL_KODU)
);
GO

IF OBJECT_ID(N'dbo.TB_KOSULDETAY', N'U') IS NULL
CREATE TABLE dbo.TB_KOSULDETAY (
    KOSUL_KODU  VARCHAR(15) NOT NULL,
    MARKA       VARCHAR(30) NOT NULL DEFAULT '',
    ISK1        FLOAT NOT NULL DEFAULT 0,
    ISK2        FLOAT NOT NULL DEFAULT 0,
    ISK3        FLOAT NOT NULL DEFAULT 0,
    ISK4        FLOAT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_KOSULDETAY PRIMARY KEY (KOSUL_KODU, MARKA)
);
GO

-- Part makers ("Tedarikçi" in the search). HARF is the letter that ends the maker's stock codes.
IF OBJECT_ID(N'dbo.TB_MARKA', N'U') IS NULL
CREATE TABLE dbo.TB_MARKA (
    MARKA           VARCHAR(30) NOT NULL,
    HARF            CHAR(1) NOT NULL DEFAULT '',
    TEDARIKCI_KODU  VARCHAR(15) NOT NULL DEFAULT '',
    ULKE            VARCHAR(30) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_MARKA PRIMARY KEY (MARKA)
);
GO

-- Presence: the users whose program holds a link to the presence service (velunor-varlik).
-- The service owns the rows of its company key: it clears them when it starts and stops, adds a
-- row when a connection announces "<code>.t<terminal>.v<version>", refreshes SON_PING on each
-- sign of life and deletes the row when the link closes or falls silent.
-- KULLANICI_KODU: the customer code of a dealer session or the representative code of a
-- representative session. BAGLANTI_NO numbers the service's connections since its start.
-- On SQL Server the same table is created by the database script, without the COLLATE clauses
-- (the server's collation already compares codes without regard to case).
IF OBJECT_ID(N'dbo.TB_ONLINE', N'U') IS NULL
CREATE TABLE dbo.TB_ONLINE (
    SIRKET           VARCHAR(30) NOT NULL,
    BAGLANTI_NO      INT NOT NULL,
    KULLANICI_KODU   VARCHAR(35) NOT NULL,
    TERMINAL_NO      INT NOT NULL DEFAULT 0,
    VERSIYON         VARCHAR(30) NOT NULL DEFAULT '',
    IP_ADRES         VARCHAR(45) NOT NULL DEFAULT '',
    BAGLANMA_ZAMANI  DATETIME NOT NULL,
    SON_PING         DATETIME NOT NULL,
    CONSTRAINT PK_TB_ONLINE PRIMARY KEY (SIRKET, BAGLANTI_NO)
);
GO

-- Logins of representatives and office users.
-- KULLANICITIPI: 1 field representative, 2 office sales support, 3 and 4 further kinds whose
-- password is kept with the customer account CARI_KOD (column SIFRE1 of that customer).
-- SIFRE: MD5 of the password's Windows-1254 bytes, 32 upper-case hex digits.
-- PLSKODU: representative in charge (card in TB_PLSKAYIT); PLSKISIT: extra condition line for
-- the representative's customer lookups ("AND ..."), empty for no restriction.
-- NETSISADI / NETSISFIFRE: ERP user and its password in Base64.
-- kl_ columns: the user's result-grid columns (0 hidden, 1 shown, 2 hidden and not offered).
IF OBJECT_ID(N'dbo.TB_PLASIYER', N'U') IS NULL
CREATE TABLE dbo.TB_PLASIYER (
    PLASIYER_GIRIS_KODU       VARCHAR(15) NOT NULL,
    PLASIYER_ADI              VARCHAR(60) NOT NULL DEFAULT '',
    SIFRE                     VARCHAR(32) NOT NULL DEFAULT '',
    KULLANICITIPI             INT NOT NULL DEFAULT 1,
    PLSKODU                   VARCHAR(15) NOT NULL DEFAULT '',
    PLSKISIT                  VARCHAR(250) NOT NULL DEFAULT '',
    CARI_KOD                  VARCHAR(35) NOT NULL DEFAULT '',
    NETSISADI                 VARCHAR(30) NOT NULL DEFAULT '',
    NETSISFIFRE               VARCHAR(60) NOT NULL DEFAULT '',
    ISK_ISACTIVE              INT NOT NULL DEFAULT 0,
    ISKKISIT_ISACTIVE         INT NOT NULL DEFAULT 0,
    AKTIF                     CHAR(1) NOT NULL DEFAULT 'E',
    kl_baslik                 VARCHAR(30) NOT NULL DEFAULT N'SATIŞ FİYATINIZ',
    kl_carpan                 FLOAT NOT NULL DEFAULT 1,
    kl_resim                  INT NOT NULL DEFAULT 1,
    kl_stok_kodu              INT NOT NULL DEFAULT 1,
    kl_stok_adi               INT NOT NULL DEFAULT 1,
    kl_marka                  INT NOT NULL DEFAULT 1,
    kl_arac                   INT NOT NULL DEFAULT 1,
    kl_birim                  INT NOT NULL DEFAULT 1,
    kl_min_siparisadet        INT NOT NULL DEFAULT 1,
    kl_stok_durumu            INT NOT NULL DEFAULT 1,
    kl_bakiye                 INT NOT NULL DEFAULT 1,
    kl_liste_fiyati           INT NOT NULL DEFAULT 1,
    kl_ureticikodu            INT NOT NULL DEFAULT 1,
    kl_stoknot                INT NOT NULL DEFAULT 1,
    kl_isk1                   INT NOT NULL DEFAULT 1,
    kl_isk2                   INT NOT NULL DEFAULT 1,
    kl_isk3                   INT NOT NULL DEFAULT 1,
    kl_isk4                   INT NOT NULL DEFAULT 1,
    kl_isk5                   INT NOT NULL DEFAULT 1,
    kl_isk6                   INT NOT NULL DEFAULT 1,
    kl_isk7                   INT NOT NULL DEFAULT 1,
    kl_net_maliyet            INT NOT NULL DEFAULT 1,
    kl_kdv_dahil_net_maliyet  INT NOT NULL DEFAULT 1,
    kl_sizin_fiyatiniz        INT NOT NULL DEFAULT 0,
    kl_muadil                 INT NOT NULL DEFAULT 1,
    kl_tamamlayici            INT NOT NULL DEFAULT 1,
    kl_kampanya_fiyati        INT NOT NULL DEFAULT 0,
    kl_rafkodu                INT NOT NULL DEFAULT 1,
    kl_kampanya               INT NOT NULL DEFAULT 1,
    kl_dovizfiat              INT NOT NULL DEFAULT 1,
    kl_doviztipi              INT NOT NULL DEFAULT 1,
    CONSTRAINT PK_TB_PLASIYER PRIMARY KEY (PLASIYER_GIRIS_KODU)
);
GO

-- Representative cards: the box of the main window shows name, mobile and e-mail.
IF OBJECT_ID(N'dbo.TB_PLSKAYIT', N'U') IS NULL
CREATE TABLE dbo.TB_PLSKAYIT (
    KOD         VARCHAR(15) NOT NULL,
    ACIKLAMA    VARCHAR(60) NOT NULL DEFAULT '',
    CEPTEL      VARCHAR(20) NOT NULL DEFAULT '',
    EMAIL       VARCHAR(80) NOT NULL DEFAULT '',
    BOLGE_KODU  VARCHAR(10) NOT NULL DEFAULT '',
    PRIM_ORANI  FLOAT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TB_PLSKAYIT PRIMARY KEY (KOD)
);
GO

-- Messages. HEDEF: 'H' everyone, 'B' dealers (CARI_KOD empty = every dealer), 'P' representatives
-- (PLASIYER_KODU empty = every representative); TERMINAL_NO 0 = every terminal. YERI: 'A' shown
-- at login, 'P' offered by the periodic polls. TEKRAR_DAKIKA > 0: a periodic message comes back
-- through the second poll once that many minutes have passed since it was last shown.
IF OBJECT_ID(N'dbo.TB_REKLAM', N'U') IS NULL
CREATE TABLE dbo.TB_REKLAM (
    INCKEYNO       INT IDENTITY(1,1) NOT NULL,
    TIP            CHAR(1) NOT NULL DEFAULT 'M',
    ACIKLAMA       VARCHAR(1000) NOT NULL DEFAULT '',
    RESIM          VARBINARY(MAX) NULL,
    HEDEF          CHAR(1) NOT NULL DEFAULT 'H',
    CARI_KOD       VARCHAR(35) NOT NULL DEFAULT '',
    PLASIYER_KODU  VARCHAR(35) NOT NULL DEFAULT '',
    TERMINAL_NO    INT NOT NULL DEFAULT 0,
    YERI           CHAR(1) NOT NULL DEFAULT 'P',
    BASLANGIC      DATETIME NULL,
    BITIS          DATETIME NULL,
    TEKRAR_DAKIKA  INT NOT NULL DEFAULT 0,
    AKTIF          CHAR(1) NOT NULL DEFAULT 'E',
    CONSTRAINT PK_TB_REKLAM PRIMARY KEY (INCKEYNO)
);
GO

-- One row per message, terminal and addressee once the message was shown by a poll.
IF OBJECT_ID(N'dbo.TB_REKLAMDETAY', N'U') IS NULL
CREATE TABLE dbo.TB_REKLAMDETAY (
    ID               INT IDENTITY(1,1) NOT NULL,
    reklam_id        INT NOT NULL,
    terminal_no      INT NOT NULL,
    musteri_id       VARCHAR(35) NOT NULL,
    GOSTERIM_ZAMANI  DATETIME NULL DEFAULT GETDATE(),
    CONSTRAINT PK_TB_REKLAMDETAY PRIMARY KEY (ID)
);
GO

-- Card payments the payment service recorded.
IF OBJECT_ID(N'dbo.TB_SANALPOS_ODEME', N'U') IS NULL
CREATE TABLE dbo.TB_SANALPOS_ODEME (
    ID                  INT IDENTITY(1,1) NOT NULL,
    CARI_KOD            VARCHAR(35) NOT NULL,
    ISLEMTARIHI         DATETIME NOT NULL,
    BANKAADI            VARCHAR(50) NOT NULL DEFAULT '',
    TAKSITSAYISI        INT NOT NULL DEFAULT 1,
    KARTUZERINDEKIISIM  VARCHAR(60) NOT NULL DEFAULT '',
    KARTNO              VARCHAR(20) NOT NULL DEFAULT '',
    ONAYKODU            VARCHAR(20) NOT NULL DEFAULT '',
    ISLEMNO             VARCHAR(30) NOT NULL DEFAULT '',
    TUTAR               FLOAT NOT NULL,
    KOMISYONLUTUTAR     FLOAT NOT NULL,
    IPADRES             VARCHAR(45) NOT NULL DEFAULT '',
    IS3D                CHAR(1) NOT NULL DEFAULT 'E',
    CONSTRAINT PK_TB_SANALPOS_ODEME PRIMARY KEY (ID)
);
GO

-- One row per basket row the user deleted (DURUM 'S'). SEPET_KULLID: representative code of a
-- representative session, customer code of a dealer session. NET_FIAT and BAKIYE as the basket
-- showed them. Columns stay nullable: the log must never refuse a delete.
IF OBJECT_ID(N'dbo.TB_SEPETLOG', N'U') IS NULL
CREATE TABLE dbo.TB_SEPETLOG (
    ID            INT IDENTITY(1,1) NOT NULL,
    STOK_KODU     VARCHAR(35) NULL,
    MIKTAR        FLOAT NULL,
    SEPET_KULLID  VARCHAR(35) NULL,
    NET_FIAT      FLOAT NULL,
    BAKIYE        FLOAT NULL,
    CARIKOD       VARCHAR(35) NULL,
    TERMINAL_NO   INT NULL,
    DURUM         CHAR(1) NULL,
    ZAMANI        DATETIME NULL DEFAULT GETDATE(),
    CONSTRAINT PK_TB_SEPETLOG PRIMARY KEY (ID)
);
GO

-- Shipping methods by kind of user: TIP 'M' dealer, 'P' field representative, 'S' every other
-- user. The first row of each kind (SIRA 0, empty SEVKTIPI) stands for "no choice".
IF OBJECT_ID(N'dbo.TB_SEVKTIPI', N'U') IS NULL
CREATE TABLE dbo.TB_SEVKTIPI (
    TIP       CHAR(1) NOT NULL,
    SIRA      INT NOT NULL,
    SEVKTIPI  VARCHAR(30) NOT NULL DEFAULT '',
    ACIK      VARCHAR(60) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_SEVKTIPI PRIMARY KEY (TIP, SIRA)
);
GO

-- Product groups in three levels: SEVIYE 1 main group (GRUP_KODU of the items, e.g. 'FRN'),
-- 2 sub-group 1 (KOD_1, its code begins with the main group's: 'FRN01'), 3 sub-group 2 (KOD_2).
IF OBJECT_ID(N'dbo.TB_STOKGRUP', N'U') IS NULL
CREATE TABLE dbo.TB_STOKGRUP (
    GRUP_KODU  VARCHAR(15) NOT NULL,
    GRUP_ISIM  VARCHAR(60) NOT NULL DEFAULT '',
    SEVIYE     INT NOT NULL DEFAULT 1,
    UST_GRUP   VARCHAR(15) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_STOKGRUP PRIMARY KEY (GRUP_KODU)
);
GO

-- OEM numbers of an item, as printed (with their spaces, dots and dashes), SIRA from 1.
IF OBJECT_ID(N'dbo.TB_STOKOEM', N'U') IS NULL
CREATE TABLE dbo.TB_STOKOEM (
    STOK_KODU  VARCHAR(35) NOT NULL,
    SIRA       INT NOT NULL,
    OEM_KODU   VARCHAR(35) NOT NULL,
    CONSTRAINT PK_TB_STOKOEM PRIMARY KEY (STOK_KODU, SIRA)
);
GO

-- Stock cards. ID follows the stock-code order (search results stream in code order).
-- SATIS_FIAT1: list price in lira; DOV_FIAT with DOVIZ_TIPI the price in the buying currency.
-- BR1_PAYDA: minimum order quantity in OLCU_BR1; BR2_PAYDA: pieces per case.
-- STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2: head office, branch and third warehouse.
-- STOK_DURUM, STOK_DURUM1, STOK_DURUM2: their states, from quantity Q, KRITIK_MIKTAR K and
-- TEMIN_DURUMU: Q > K '1VAR'; 0 < Q <= K '2KRT'; Q <= 0: TEMIN 'YOL' '3YOL', 'SU' '4SU',
-- 'ARA' '3ARA', otherwise '5YOK'.
-- KAMPANYA: 0 none, 1 net-price campaign (KMP_FIAT), 2 percentage campaign (KMP_ORAN).
-- ISK_KISIT: the largest extra discount in percent a representative may give on the item.
-- RAF_KODU: head-office shelf; ACIKLAMA: branch shelf.
IF OBJECT_ID(N'dbo.TB_STOKSABIT', N'U') IS NULL
CREATE TABLE dbo.TB_STOKSABIT (
    ID              INT NOT NULL,
    STOK_KODU       VARCHAR(35) NOT NULL,
    STOK_ADI        VARCHAR(100) NOT NULL DEFAULT '',
    URETICI_KODU    VARCHAR(35) NOT NULL DEFAULT '',
    MARKA           VARCHAR(30) NOT NULL DEFAULT '',
    TEDARIKCI_KODU  VARCHAR(15) NOT NULL DEFAULT '',
    ARAC_MARKA      VARCHAR(30) NOT NULL DEFAULT '',
    ARAC_MODEL      VARCHAR(40) NOT NULL DEFAULT '',
    GRUP_KODU       VARCHAR(15) NOT NULL DEFAULT '',
    KOD_1           VARCHAR(15) NOT NULL DEFAULT '',
    KOD_2           VARCHAR(15) NOT NULL DEFAULT '',
    OLCU_BR1        VARCHAR(10) NOT NULL DEFAULT 'ADET',
    OLCU_BR2        VARCHAR(10) NOT NULL DEFAULT N'KOLİ',
    BR1_PAYDA       INT NOT NULL DEFAULT 1,
    BR2_PAYDA       INT NOT NULL DEFAULT 1,
    SATIS_FIAT1     FLOAT NOT NULL DEFAULT 0,
    DOVIZ_TIPI      INT NOT NULL DEFAULT 0,
    DOV_FIAT        FLOAT NOT NULL DEFAULT 0,
    ALIS_FIAT1      FLOAT NOT NULL DEFAULT 0,
    KDV_ORANI       FLOAT NOT NULL DEFAULT 20,
    ISK_KISIT       INT NOT NULL DEFAULT 0,
    STOK_BAKIYE     FLOAT NOT NULL DEFAULT 0,
    STOK_BAKIYE1    FLOAT NOT NULL DEFAULT 0,
    STOK_BAKIYE2    FLOAT NOT NULL DEFAULT 0,
    KRITIK_MIKTAR   FLOAT NOT NULL DEFAULT 0,
    TEMIN_DURUMU    VARCHAR(3) NOT NULL DEFAULT '',
    STOK_DURUM      VARCHAR(4) NOT NULL DEFAULT '5YOK',
    STOK_DURUM1     VARCHAR(4) NOT NULL DEFAULT '5YOK',
    STOK_DURUM2     VARCHAR(4) NOT NULL DEFAULT '5YOK',
    YENI_URUN       CHAR(1) NOT NULL DEFAULT 'H',
    KAMPANYA        INT NOT NULL DEFAULT 0,
    KMP_ORAN        FLOAT NOT NULL DEFAULT 0,
    KMP_FIAT        FLOAT NOT NULL DEFAULT 0,
    IMG             INT NOT NULL DEFAULT 0,
    RAF_KODU        VARCHAR(15) NOT NULL DEFAULT '',
    ACIKLAMA        VARCHAR(50) NOT NULL DEFAULT '',
    MUADIL_GRUP     VARCHAR(15) NOT NULL DEFAULT '',
    KAYIT_TARIHI    DATETIME NULL,
    CONSTRAINT PK_TB_STOKSABIT PRIMARY KEY (ID),
    CONSTRAINT UQ_TB_STOKSABIT_STOK_KODU UNIQUE (STOK_KODU)
);
GO

-- Fiscal years and the movement source of each (a table or view name, used after FROM).
IF OBJECT_ID(N'dbo.TB_STOKTABLO', N'U') IS NULL
CREATE TABLE dbo.TB_STOKTABLO (
    YIL     INT NOT NULL,
    SIRKET  VARCHAR(100) NOT NULL,
    CONSTRAINT PK_TB_STOKTABLO PRIMARY KEY (YIL)
);
GO

IF OBJECT_ID(N'dbo.TB_TAHSILATLISTESI', N'U') IS NULL
CREATE TABLE dbo.TB_TAHSILATLISTESI (
    TL_INCKEYNO       INT IDENTITY(1,1) NOT NULL,
    TL_CARIKOD        VARCHAR(35) NOT NULL,
    TL_TARIH          DATETIME NOT NULL,
    TL_TAHSILATSEKLI  VARCHAR(30) NOT NULL,
    TL_VADE           DATETIME NOT NULL,
    TL_MIKTAR         FLOAT NOT NULL,
    TL_NOT            VARCHAR(200) NOT NULL DEFAULT '',
    TL_KAYDEDEN       VARCHAR(12) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_TAHSILATLISTESI PRIMARY KEY (TL_INCKEYNO)
);
GO

-- Complements groups (members are listed per group elsewhere).
IF OBJECT_ID(N'dbo.TB_TAMAMLAYICI_URUN', N'U') IS NULL
CREATE TABLE dbo.TB_TAMAMLAYICI_URUN (
    TAMAMLAYICI_ID  INT IDENTITY(1,1) NOT NULL,
    ACIKLAMA        VARCHAR(100) NOT NULL,
    CONSTRAINT PK_TB_TAMAMLAYICI_URUN PRIMARY KEY (TAMAMLAYICI_ID)
);
GO

IF OBJECT_ID(N'dbo.TB_TEDARIKCI', N'U') IS NULL
CREATE TABLE dbo.TB_TEDARIKCI (
    TEDARIKCI_KODU  VARCHAR(15) NOT NULL,
    TEDARIKCI_ADI   VARCHAR(120) NOT NULL DEFAULT '',
    IL              VARCHAR(30) NOT NULL DEFAULT '',
    TEL             VARCHAR(20) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_TEDARIKCI PRIMARY KEY (TEDARIKCI_KODU)
);
GO

-- Scrolling texts, addressed like the messages; SURE: seconds a text stays.
IF OBJECT_ID(N'dbo.TB_YURUYENYAZI', N'U') IS NULL
CREATE TABLE dbo.TB_YURUYENYAZI (
    ID             INT IDENTITY(1,1) NOT NULL,
    YAZI           VARCHAR(500) NOT NULL,
    SURE           INT NOT NULL DEFAULT 20,
    HEDEF          CHAR(1) NOT NULL DEFAULT 'H',
    CARI_KOD       VARCHAR(35) NOT NULL DEFAULT '',
    PLASIYER_KODU  VARCHAR(35) NOT NULL DEFAULT '',
    SIRA           INT NOT NULL DEFAULT 0,
    AKTIF          CHAR(1) NOT NULL DEFAULT 'E',
    CONSTRAINT PK_TB_YURUYENYAZI PRIMARY KEY (ID)
);
GO

-- One visit per customer and day: the unique key keeps a second window that opened the same
-- visit from adding another row.
IF OBJECT_ID(N'dbo.TB_ZIYARET', N'U') IS NULL
CREATE TABLE dbo.TB_ZIYARET (
    ID          INT IDENTITY(1,1) NOT NULL,
    cari_kod    VARCHAR(35) NOT NULL,
    tarih       DATETIME NOT NULL,
    giristarih  DATETIME NULL,
    cikistarih  DATETIME NULL,
    notlar      VARCHAR(MAX) NOT NULL DEFAULT '',
    CONSTRAINT PK_TB_ZIYARET PRIMARY KEY (ID)
);
GO

-- Equivalents: interchangeable items. An item belongs to one group; the search's equivalents
-- family of a member is its group's key.
IF OBJECT_ID(N'dbo.tb_muadil_urun', N'U') IS NULL
CREATE TABLE dbo.tb_muadil_urun (
    muadil_id  INT IDENTITY(1,1) NOT NULL,
    aciklama   VARCHAR(100) NOT NULL,
    CONSTRAINT PK_tb_muadil_urun PRIMARY KEY (muadil_id)
);
GO

IF OBJECT_ID(N'dbo.tb_muadil_urundetay', N'U') IS NULL
CREATE TABLE dbo.tb_muadil_urundetay (
    inckeyno   INT IDENTITY(1,1) NOT NULL,
    muadil_id  INT NOT NULL,
    stok_kodu  VARCHAR(35) NOT NULL,
    CONSTRAINT PK_tb_muadil_urundetay PRIMARY KEY (inckeyno)
);
GO

-- Word corrections: d_kelime the correct word, y_kelime its wrong spellings (separated by
-- commas, semicolons or spaces), both upper case with Turkish letters folded.
IF OBJECT_ID(N'dbo.tb_robot', N'U') IS NULL
CREATE TABLE dbo.tb_robot (
    inckeyno  INT IDENTITY(1,1) NOT NULL,
    d_kelime  VARCHAR(50) NOT NULL DEFAULT '',
    y_kelime  VARCHAR(250) NOT NULL DEFAULT '',
    CONSTRAINT PK_tb_robot PRIMARY KEY (inckeyno)
);
GO

IF OBJECT_ID(N'dbo.tb_sepet', N'U') IS NULL
CREATE TABLE dbo.tb_sepet (
    inckeyno       INT IDENTITY(1,1) NOT NULL,
    cari_kodu      VARCHAR(35) NOT NULL,
    stok_kodu      VARCHAR(35) NOT NULL,
    miktar         FLOAT NOT NULL DEFAULT 0,
    plasiyermi     CHAR(1) NOT NULL DEFAULT 'H',
    plasiyer_kodu  VARCHAR(15) NOT NULL DEFAULT '',
    terminal_no    INT NOT NULL DEFAULT 1,
    cep_isk        FLOAT NOT NULL DEFAULT 0,
    kayit_id       VARCHAR(35) NOT NULL DEFAULT '',
    sp_not         VARCHAR(35) NOT NULL DEFAULT '',
    sp_onay        INT NOT NULL DEFAULT 1,
    kayit_zamani   DATETIME NULL DEFAULT GETDATE(),
    CONSTRAINT PK_tb_sepet PRIMARY KEY (inckeyno)
);
GO

-- Order headers saved from the basket. onaylanmis: 'H' waiting, 'E' transferred to the ERP,
-- 'S' deleted, 'X' failed (text in HATAACK); muhasebe_onay 'E' cleared by accounting;
-- kilitli 'E' locked with kilit_sifre. The customer's name comes from TB_CARISABIT.
IF OBJECT_ID(N'dbo.tb_siparis', N'U') IS NULL
CREATE TABLE dbo.tb_siparis (
    siparis_no       INT NOT NULL,
    cari_kodu        VARCHAR(35) NOT NULL,
    kayit_carikodu   VARCHAR(35) NOT NULL DEFAULT '',
    tarih            DATETIME NULL,
    plasiyermi       CHAR(1) NOT NULL DEFAULT 'H',
    plasiyer_kodu    VARCHAR(15) NOT NULL DEFAULT '',
    terminal_no      INT NOT NULL DEFAULT 1,
    kosul_kodu       VARCHAR(15) NOT NULL DEFAULT '',
    siparis_not      VARCHAR(280) NOT NULL DEFAULT '',
    SEVKTIPI         VARCHAR(5) NOT NULL DEFAULT '',
    SEVKFIRMA        VARCHAR(60) NOT NULL DEFAULT '',
    ISNAKLIYE        INT NOT NULL DEFAULT 0,
    brut_toplam      FLOAT NOT NULL DEFAULT 0,
    iskonto          FLOAT NOT NULL DEFAULT 0,
    kdv              FLOAT NOT NULL DEFAULT 0,
    genel_toplam     FLOAT NOT NULL DEFAULT 0,
    vade             DATETIME NULL,
    genel_isk1o      FLOAT NOT NULL DEFAULT 0,
    genel_isk2o      FLOAT NOT NULL DEFAULT 0,
    genel_isk3o      FLOAT NOT NULL DEFAULT 0,
    genel_isk1t      FLOAT NOT NULL DEFAULT 0,
    genel_isk2t      FLOAT NOT NULL DEFAULT 0,
    genel_isk3t      FLOAT NOT NULL DEFAULT 0,
    onaylanmis       CHAR(1) NOT NULL DEFAULT 'H',
    muhasebe_onay    CHAR(1) NOT NULL DEFAULT 'H',
    onaylayan        VARCHAR(15) NOT NULL DEFAULT '',
    onay_tarih       DATETIME NULL,
    aktaran          VARCHAR(15) NOT NULL DEFAULT '',
    entegre          CHAR(1) NOT NULL DEFAULT 'H',
    entegre_no       VARCHAR(15) NOT NULL DEFAULT '',
    siparis_yanit    VARCHAR(2000) NOT NULL DEFAULT '',
    HATAACK          VARCHAR(2000) NOT NULL DEFAULT '',
    kilitli          CHAR(1) NOT NULL DEFAULT 'H',
    kilit_sifre      VARCHAR(32) NOT NULL DEFAULT '',
    kilit_aciklama   VARCHAR(150) NOT NULL DEFAULT '',
    kilit_kullanici  VARCHAR(15) NOT NULL DEFAULT '',
    GONDEREN_ID      VARCHAR(35) NOT NULL DEFAULT '',
    CONSTRAINT PK_tb_siparis PRIMARY KEY (siparis_no)
);
GO

-- The client's pending copy of a saved order: the header's columns once per ordered line, with
-- the line's stock code and quantity, so that a line can be cleared when it is delivered.
IF OBJECT_ID(N'dbo.tb_siparis_temp', N'U') IS NULL
CREATE TABLE dbo.tb_siparis_temp (
    siparis_no       INT NOT NULL,
    cari_kodu        VARCHAR(35) NOT NULL,
    kayit_carikodu   VARCHAR(35) NOT NULL DEFAULT '',
    tarih            DATETIME NULL,
    plasiyermi       CHAR(1) NOT NULL DEFAULT 'H',
    plasiyer_kodu    VARCHAR(15) NOT NULL DEFAULT '',
    terminal_no      INT NOT NULL DEFAULT 1,
    kosul_kodu       VARCHAR(15) NOT NULL DEFAULT '',
    siparis_not      VARCHAR(280) NOT NULL DEFAULT '',
    SEVKTIPI         VARCHAR(5) NOT NULL DEFAULT '',
    SEVKFIRMA        VARCHAR(60) NOT NULL DEFAULT '',
    ISNAKLIYE        INT NOT NULL DEFAULT 0,
    brut_toplam      FLOAT NOT NULL DEFAULT 0,
    iskonto          FLOAT NOT NULL DEFAULT 0,
    kdv              FLOAT NOT NULL DEFAULT 0,
    genel_toplam     FLOAT NOT NULL DEFAULT 0,
    vade             DATETIME NULL,
    genel_isk1o      FLOAT NOT NULL DEFAULT 0,
    genel_isk2o      FLOAT NOT NULL DEFAULT 0,
    genel_isk3o      FLOAT NOT NULL DEFAULT 0,
    genel_isk1t      FLOAT NOT NULL DEFAULT 0,
    genel_isk2t      FLOAT NOT NULL DEFAULT 0,
    genel_isk3t      FLOAT NOT NULL DEFAULT 0,
    onaylanmis       CHAR(1) NOT NULL DEFAULT 'H',
    muhasebe_onay    CHAR(1) NOT NULL DEFAULT 'H',
    onaylayan        VARCHAR(15) NOT NULL DEFAULT '',
    onay_tarih       DATETIME NULL,
    aktaran          VARCHAR(15) NOT NULL DEFAULT '',
    entegre          CHAR(1) NOT NULL DEFAULT 'H',
    entegre_no       VARCHAR(15) NOT NULL DEFAULT '',
    siparis_yanit    VARCHAR(2000) NOT NULL DEFAULT '',
    HATAACK          VARCHAR(2000) NOT NULL DEFAULT '',
    kilitli          CHAR(1) NOT NULL DEFAULT 'H',
    kilit_sifre      VARCHAR(32) NOT NULL DEFAULT '',
    kilit_aciklama   VARCHAR(150) NOT NULL DEFAULT '',
    kilit_kullanici  VARCHAR(15) NOT NULL DEFAULT '',
    GONDEREN_ID      VARCHAR(35) NOT NULL DEFAULT '',
    stok_kodu        VARCHAR(35) NOT NULL DEFAULT '',
    miktar           FLOAT NOT NULL DEFAULT 0
);
GO

-- Shipping and cancelling order balances: the requests representatives file against open ERP
-- order lines ("SEVK" ship, "IPTAL" cancel), open ('A') until the office handles them ('K').
IF OBJECT_ID(N'dbo.tb_siparisbakiyeislem', N'U') IS NULL
CREATE TABLE dbo.tb_siparisbakiyeislem (
    inc_key_no         INT IDENTITY(1,1) NOT NULL,
    cari_kod           VARCHAR(35) NOT NULL DEFAULT '',
    islem_tarih        DATETIME NULL,
    stok_kodu          VARCHAR(35) NOT NULL DEFAULT '',
    siparis_no         VARCHAR(15) NOT NULL DEFAULT '',
    kalan_miktar       FLOAT NOT NULL DEFAULT 0,
    islem              VARCHAR(5) NOT NULL DEFAULT '',
    durum              CHAR(1) NOT NULL DEFAULT 'A',
    kapatan_kullanici  VARCHAR(15) NOT NULL DEFAULT '',
    kapatma_tarihi     DATETIME NULL,
    CONSTRAINT PK_tb_siparisbakiyeislem PRIMARY KEY (inc_key_no)
);
GO

-- Order lines, in basket order (SIRA from 1). brutfiyat: the customer's list price; isk1..isk7:
-- the basket's discount chain (ORAN1..ORAN7), cep_isk the representative's extra discount;
-- netfiyat = brutfiyat * product of (1 - rate / 100) over the eight rates.
-- Amounts are rounded to cents per line: tutar = brutfiyat * miktar, nettoplam = netfiyat *
-- miktar, kdv_tutar = nettoplam * kdv_orani / 100, kdvli_nettoplam = nettoplam + kdv_tutar; the
-- header's totals are their sums. kayit_id: who put the row into the basket.
IF OBJECT_ID(N'dbo.tb_siparisdetay', N'U') IS NULL
CREATE TABLE dbo.tb_siparisdetay (
    inckeyno         INT IDENTITY(1,1) NOT NULL,
    siparis_no       INT NOT NULL,
    SIRA             INT NOT NULL DEFAULT 0,
    cari_kodu        VARCHAR(35) NOT NULL DEFAULT '',
    stok_kodu        VARCHAR(35) NOT NULL,
    miktar           FLOAT NOT NULL DEFAULT 0,
    olcu_br1         VARCHAR(10) NOT NULL DEFAULT '',
    brutfiyat        FLOAT NOT NULL DEFAULT 0,
    isk1             FLOAT NOT NULL DEFAULT 0,
    isk2             FLOAT NOT NULL DEFAULT 0,
    isk3             FLOAT NOT NULL DEFAULT 0,
    isk4             FLOAT NOT NULL DEFAULT 0,
    isk5             FLOAT NOT NULL DEFAULT 0,
    isk6             FLOAT NOT NULL DEFAULT 0,
    isk7             FLOAT NOT NULL DEFAULT 0,
    cep_isk          FLOAT NOT NULL DEFAULT 0,
    netfiyat         FLOAT NOT NULL DEFAULT 0,
    kdv_orani        FLOAT NOT NULL DEFAULT 0,
    kdvli_netfiyat   FLOAT NOT NULL DEFAULT 0,
    tutar            FLOAT NOT NULL DEFAULT 0,
    nettoplam        FLOAT NOT NULL DEFAULT 0,
    kdv_tutar        FLOAT NOT NULL DEFAULT 0,
    kdvli_nettoplam  FLOAT NOT NULL DEFAULT 0,
    kampanya         INT NOT NULL DEFAULT 0,
    sp_not           VARCHAR(35) NOT NULL DEFAULT '',
    KAYIT_ID         VARCHAR(35) NOT NULL DEFAULT '',
    GONDEREN_ID      VARCHAR(35) NOT NULL DEFAULT '',
    sepet_inckeyno   INT NULL,
    sepet_zamani     DATETIME NULL,
    CONSTRAINT PK_tb_siparisdetay PRIMARY KEY (inckeyno)
);
GO

-- Watch list: items a customer waits for, with the quantity he wants. onay 1: chosen in the
-- check dialog to go into the basket. Joined with the product view VW_LISTE (the client writes
-- it vw_liste; names do not depend on case).
IF OBJECT_ID(N'dbo.tb_stoktakiplistesi', N'U') IS NULL
CREATE TABLE dbo.tb_stoktakiplistesi (
    INCKEYNO      INT IDENTITY(1,1) NOT NULL,
    CARI_KODU     VARCHAR(35) NOT NULL,
    STOK_KODU     VARCHAR(35) NOT NULL,
    MIKTAR        FLOAT NOT NULL DEFAULT 0,
    onay          INT NOT NULL DEFAULT 0,
    KAYIT_ZAMANI  DATETIME NULL DEFAULT GETDATE(),
    CONSTRAINT PK_tb_stoktakiplistesi PRIMARY KEY (INCKEYNO)
);
GO

-- Complements: items bought together. The groups table came earlier (0004).
IF OBJECT_ID(N'dbo.tb_tamamlayici_urundetay', N'U') IS NULL
CREATE TABLE dbo.tb_tamamlayici_urundetay (
    inckeyno        INT IDENTITY(1,1) NOT NULL,
    tamamlayici_id  INT NOT NULL,
    stok_kodu       VARCHAR(35) NOT NULL,
    CONSTRAINT PK_tb_tamamlayici_urundetay PRIMARY KEY (inckeyno)
);
GO
