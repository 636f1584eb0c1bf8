-- The office's approval list reads every customer's waiting orders ('H' and 'X') by number; the
-- customers' lists use IX_SIPARIS_CARI.
CREATE INDEX IF NOT EXISTS IX_SIPARIS_ONAY ON tb_siparis (onaylanmis, siparis_no);
