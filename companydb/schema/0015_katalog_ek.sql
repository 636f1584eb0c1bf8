-- Equivalents and complements groups, pictures, catalogues and the stock movements by year.

-- Equivalents: interchangeable items. An item belongs to one group; the search's equivalents
-- family of a member is its group's key.
CREATE TABLE IF NOT EXISTS tb_muadil_urun (
    muadil_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    aciklama   VARCHAR(100) NOT NULL COLLATE NOCASE
);

CREATE TABLE IF NOT EXISTS tb_muadil_urundetay (
    inckeyno   INTEGER PRIMARY KEY AUTOINCREMENT,
    muadil_id  INTEGER NOT NULL,
    stok_kodu  VARCHAR(35) NOT NULL COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS IX_MUADILDETAY_GRUP ON tb_muadil_urundetay (muadil_id);
CREATE INDEX IF NOT EXISTS IX_MUADILDETAY_STOK ON tb_muadil_urundetay (stok_kodu);

-- Complements: items bought together. The groups table came earlier (0004).
CREATE TABLE IF NOT EXISTS tb_tamamlayici_urundetay (
    inckeyno        INTEGER PRIMARY KEY AUTOINCREMENT,
    tamamlayici_id  INTEGER NOT NULL,
    stok_kodu       VARCHAR(35) NOT NULL COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS IX_TAMAMLAYICIDETAY_GRUP ON tb_tamamlayici_urundetay (tamamlayici_id);
CREATE INDEX IF NOT EXISTS IX_TAMAMLAYICIDETAY_STOK ON tb_tamamlayici_urundetay (stok_kodu);

CREATE VIEW IF NOT EXISTS vw_tamamlayici_grupstok AS
SELECT D.stok_kodu, G.TAMAMLAYICI_ID AS tamamlayici_id, G.ACIKLAMA AS aciklama
  FROM tb_tamamlayici_urundetay D JOIN TB_TAMAMLAYICI_URUN G ON G.TAMAMLAYICI_ID = D.tamamlayici_id;

-- A member change moves items between equivalents families: the search reloads its arrays.
CREATE TRIGGER IF NOT EXISTS TR_MUADILDETAY_EKLE AFTER INSERT ON tb_muadil_urundetay
BEGIN
    UPDATE TB_ARAMA_DURUM SET DEGER = DEGER + 1 WHERE ANAHTAR = 'SURUM';
END;

CREATE TRIGGER IF NOT EXISTS TR_MUADILDETAY_DEGIS AFTER UPDATE ON tb_muadil_urundetay
BEGIN
    UPDATE TB_ARAMA_DURUM SET DEGER = DEGER + 1 WHERE ANAHTAR = 'SURUM';
END;

CREATE TRIGGER IF NOT EXISTS TR_MUADILDETAY_SIL AFTER DELETE ON tb_muadil_urundetay
BEGIN
    UPDATE TB_ARAMA_DURUM SET DEGER = DEGER + 1 WHERE ANAHTAR = 'SURUM';
END;

-- The ERP's document table: pictures of stock cards (KOD = stock code), any number per item.
CREATE TABLE IF NOT EXISTS TBLEVRAK (
    INCKEYNO  INTEGER PRIMARY KEY AUTOINCREMENT,
    KOD       VARCHAR(35) NOT NULL COLLATE NOCASE,
    DOSYAADI  VARCHAR(100) NOT NULL DEFAULT '',
    BILGI     BLOB
);

CREATE INDEX IF NOT EXISTS IX_EVRAK_KOD ON TBLEVRAK (KOD, INCKEYNO);

-- Web catalogues of the "Kataloglar" page.
CREATE TABLE IF NOT EXISTS TB_KATALOG (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    katalogisim   VARCHAR(100) NOT NULL,
    katalogadres  VARCHAR(500) NOT NULL DEFAULT '',
    SIRA          INTEGER NOT NULL DEFAULT 0
);

-- Fiscal years and the movement source of each (a table or view name, used after FROM).
CREATE TABLE IF NOT EXISTS TB_STOKTABLO (
    YIL     INTEGER PRIMARY KEY,
    SIRKET  VARCHAR(100) NOT NULL
);

CREATE INDEX IF NOT EXISTS IX_STHAR_STOKTARIH ON TBLSTHAR (STOK_KODU, STHAR_TARIH);
