-- Views of the core-banking database, and the report-date function one of
-- them needs. Run inside the core-banking database; re-runnable (DROP +
-- CREATE, CREATE OR REPLACE). SQL SECURITY INVOKER: readers need rights on
-- the tables, not on the view's definer, who may be dropped.

DROP FUNCTION IF EXISTS `get_pv_per_tgl`;

-- The report date of the session: every loan query of the report program
-- first runs SELECT '<report date>' INTO @pv_per_tgl. Declared DETERMINISTIC
-- on purpose: the variable cannot change within one statement, and only so
-- does the optimizer take the value as a constant and use the index on
-- tgl_laporan in the view below instead of scanning the whole history.
CREATE FUNCTION `get_pv_per_tgl`()
  RETURNS DATE
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
  COMMENT 'report date of the session, @pv_per_tgl'
  RETURN @pv_per_tgl;

-- The loan nominative of the session's report date (@pv_per_tgl): one row
-- per loan. The loan import's detail query joins it by account alone and
-- takes the first row, so it must not see other months: a loan taken over
-- or written off this month would otherwise look eligible through last
-- month's row. Without @pv_per_tgl it is empty. Writers use
-- kre_nominatif_hist; MERGE keeps the view updatable and its index use.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY INVOKER VIEW `kre_nominatif` AS
  SELECT * FROM `kre_nominatif_hist` WHERE `tgl_laporan` = `get_pv_per_tgl`();

-- Customers to report as counterparties: every customer holding a verified
-- account that is open now — a loan with principal outstanding, a savings
-- or deposit account not closed (own customers and other banks alike), or a
-- placement with a balance. One row per customer. The counterparty import
-- reads it unqualified from the working database, which therefore needs a
-- view of the same name onto this one.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW `view_nasabah_id` AS
  SELECT `nasabah_id` AS `no_cif` FROM `kredit`
   WHERE `verifikasi` = 1 AND `pokok_saldo_akhir` > 0
  UNION
  SELECT `nasabah_id` FROM `tabung`
   WHERE `verifikasi` = 1 AND `tgl_tutup` IS NULL
  UNION
  SELECT `nasabah_id` FROM `deposito`
   WHERE `verifikasi` = 1 AND `tgl_tutup` IS NULL
  UNION
  SELECT `nasabah_id` FROM `aba`
   WHERE `verifikasi` = 1 AND `saldo_akhir_pokok` > 0 AND `nasabah_id` <> '';

-- The bank's own depositors: customers with at least one verified savings
-- or deposit account of their own (abp 0), with the customer kind
-- (jenis_debitur '0' = individual). Whether they hold a balance at a date is
-- get_saldo_simpanan_nasabah's matter; the depositor counts of the customer
-- and savings-product form start from here.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW `view_nasabah_penyimpan` AS
  SELECT n.`nasabah_id`, n.`jenis_debitur`
    FROM `nasabah` n
   WHERE n.`nasabah_id` IN (SELECT `nasabah_id` FROM `tabung`
                             WHERE `verifikasi` = 1 AND `abp` = 0
                            UNION
                            SELECT `nasabah_id` FROM `deposito`
                             WHERE `verifikasi` = 1 AND `abp` = 0);
