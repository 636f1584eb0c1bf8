-- At most one open request per order line and kind. Older rows may hold such pairs: the newest
-- stays open, the others are closed as duplicates.
UPDATE dbo.tb_siparisbakiyeislem
   SET durum = 'K', kapatan_kullanici = 'MUKERRER', kapatma_tarihi = GETDATE()
 WHERE durum = 'A'
   AND inc_key_no NOT IN (SELECT MAX(inc_key_no) FROM dbo.tb_siparisbakiyeislem
                           WHERE durum = 'A' GROUP BY cari_kod, siparis_no, stok_kodu, islem);
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'dbo.tb_siparisbakiyeislem') AND name = N'UX_SIPARISBAKIYEISLEM_ACIK')
CREATE UNIQUE INDEX UX_SIPARISBAKIYEISLEM_ACIK ON dbo.tb_siparisbakiyeislem (cari_kod, siparis_no, stok_kodu, islem) WHERE durum = 'A';
GO
