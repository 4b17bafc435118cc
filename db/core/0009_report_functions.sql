-- Functions the report program's imports call in the core-banking
-- database: loan contract dates, collateral values and addresses, and the
-- figures of the customer and savings-product form and of the
-- money-laundering risk form. Run inside the core-banking database, after
-- the balance functions; re-runnable (DROP + CREATE).
--
-- The ";"-separated answers write amounts with two decimals and "." as the
-- decimal point, counts as whole numbers: '1250000.00;17'.
-- SQL SECURITY INVOKER and no backslashes, as in the balance functions.

DROP FUNCTION IF EXISTS `get_tgl_akad_awal`;
DROP FUNCTION IF EXISTS `get_jaminan_alamat`;
DROP FUNCTION IF EXISTS `get_nilai_601`;
DROP FUNCTION IF EXISTS `get_risiko_nasabah`;
DROP FUNCTION IF EXISTS `get_saldo_simpanan_nasabah`;
DROP FUNCTION IF EXISTS `get_nilai_0014_nasabah_penyimpan`;
DROP FUNCTION IF EXISTS `get_nilai_0014_RESIKO`;
DROP FUNCTION IF EXISTS `get_nilai_0014_TAB`;
DROP FUNCTION IF EXISTS `get_nilai_0014_DEP`;
DROP FUNCTION IF EXISTS `get_nilai_0015`;

DELIMITER $$

-- The customer's first contract date: the earliest disbursement of the
-- customer's verified loans. NULL for a customer without one.
CREATE FUNCTION `get_tgl_akad_awal`(p_nasabah_id VARCHAR(20) CHARSET utf8mb4)
  RETURNS DATE
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'first contract date of a customer'
BEGIN
  RETURN (SELECT MIN(`tgl_realisasi`)
            FROM `kredit`
           WHERE `nasabah_id` = p_nasabah_id AND `verifikasi` = 1);
END$$

-- Address of a collateral item. Collateral ids are unique per office, so a
-- row of the given office is preferred; any row of the id serves otherwise.
-- '' when the id is unknown or has no address.
CREATE FUNCTION `get_jaminan_alamat`(p_agunan_id VARCHAR(30) CHARSET utf8mb4,
                                     p_kode_kantor VARCHAR(10) CHARSET utf8mb4)
  RETURNS VARCHAR(255) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'address of a collateral item'
BEGIN
  RETURN IFNULL((SELECT `alamat_agunan`
                   FROM `kre_agunan`
                  WHERE `agunan_id` = p_agunan_id
                  ORDER BY (`kode_kantor` = p_kode_kantor) DESC, `no_rekening_agunan`
                  LIMIT 1), '');
END$$

-- Values of one collateral item at a date, as 'pledged;collateral;counted'.
-- A loan's allowance calculation (kre_ppapwd of the date) gives one
-- reference value and one counted value for all its collateral; each item
-- takes the share of its own value (nilai_agunan) in the loan's total, or
-- an equal share when the values add up to 0. Then
--   collateral = the item's nilai_agunan;
--   pledged    = its share of the reference value, unless that is 0 or more
--                than the collateral value, when the collateral value (the
--                rule the collateral import applies to a single item);
--   counted    = its share of the counted value (0 without a calculation).
-- An item securing several loans is valued for the first of them by
-- account number. An unknown id gives '0.00;0.00;0.00'.
CREATE FUNCTION `get_nilai_601`(p_agunan_id VARCHAR(30) CHARSET utf8mb4, p_tgl DATE)
  RETURNS VARCHAR(100) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'pledged;collateral;counted value of a collateral item'
BEGIN
  DECLARE v_rekening VARCHAR(30) CHARSET utf8mb4;
  DECLARE v_nilai    DECIMAL(24,6) DEFAULT 0;
  DECLARE v_total    DECIMAL(24,6) DEFAULT 0;
  DECLARE v_jumlah   INT DEFAULT 0;
  DECLARE v_acuan    DECIMAL(24,6) DEFAULT 0;
  DECLARE v_hitung   DECIMAL(24,6) DEFAULT 0;
  DECLARE v_bagian   DECIMAL(30,12) DEFAULT 0;
  DECLARE v_diagunkan DECIMAL(24,6) DEFAULT 0;

  SET v_rekening = (SELECT `no_rekening_agunan` FROM `kre_agunan`
                     WHERE `agunan_id` = p_agunan_id
                     ORDER BY `no_rekening_agunan` LIMIT 1);
  IF v_rekening IS NULL THEN
    RETURN '0.00;0.00;0.00';
  END IF;

  SET v_nilai = (SELECT `nilai_agunan` FROM `kre_agunan`
                  WHERE `agunan_id` = p_agunan_id AND `no_rekening_agunan` = v_rekening);
  SELECT IFNULL(SUM(`nilai_agunan`), 0), COUNT(*) INTO v_total, v_jumlah
    FROM `kre_agunan` WHERE `no_rekening_agunan` = v_rekening;
  SELECT IFNULL(SUM(`nilai_acuan`), 0), IFNULL(SUM(`nilai_diperhitungkan`), 0)
    INTO v_acuan, v_hitung
    FROM `kre_ppapwd` WHERE `no_rekening` = v_rekening AND `tgl_proses` = p_tgl;

  SET v_bagian = IF(v_total > 0, v_nilai / v_total, 1 / v_jumlah);
  SET v_diagunkan = IF(v_acuan * v_bagian > 0 AND v_acuan * v_bagian <= v_nilai,
                       v_acuan * v_bagian, v_nilai);

  RETURN CONCAT(ROUND(v_diagunkan, 2), ';', ROUND(v_nilai, 2), ';',
                ROUND(v_hitung * v_bagian, 2));
END$$

-- Risk level of a customer from the due-diligence scores, the rule of the
-- savings import: the six scores added and divided by 7 (sic, not 6) give
-- '1' from 1.00 to 1.40, '2' from 1.41 to 2.30, '3' from 2.31 to 3.00 and
-- '1' for anything else (1.405 included). '' without a scores row.
CREATE FUNCTION `get_risiko_nasabah`(p_nasabah_id VARCHAR(20) CHARSET utf8mb4)
  RETURNS CHAR(1) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'risk level 1-3 of a customer, blank without scores'
BEGIN
  DECLARE v_nilai DECIMAL(20,8);

  SET v_nilai = (SELECT (`no_identitas_nilai` + `lokasi_usaha_nilai` + `bidang_usaha_nilai`
                         + `nilai_transaksi_nilai` + `kegiatan_usaha_nilai`
                         + `struktur_kepemilikkan_nilai`) / 7
                   FROM `nasabah_cdd_edd` WHERE `nasabah_id` = p_nasabah_id);
  RETURN CASE
    WHEN v_nilai IS NULL THEN ''
    WHEN v_nilai BETWEEN 1.41 AND 2.30 THEN '2'
    WHEN v_nilai BETWEEN 2.31 AND 3.00 THEN '3'
    ELSE '1'
  END;
END$$

-- What a customer holds with the bank at a date: the balances of the
-- customer's own verified savings and deposit accounts (abp 0) opened by
-- then.
CREATE FUNCTION `get_saldo_simpanan_nasabah`(p_nasabah_id VARCHAR(20) CHARSET utf8mb4, p_tgl DATE)
  RETURNS DECIMAL(24,6)
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'savings and deposits of a customer at a date'
BEGIN
  RETURN IFNULL((SELECT SUM(`TabGetSaldoAkhir`(`no_rekening`, p_tgl)) FROM `tabung`
                  WHERE `nasabah_id` = p_nasabah_id AND `verifikasi` = 1 AND `abp` = 0
                    AND `tgl_register` <= p_tgl), 0)
       + IFNULL((SELECT SUM(`DepGetSaldoAkhir`(`no_rekening`, p_tgl)) FROM `deposito`
                  WHERE `nasabah_id` = p_nasabah_id AND `verifikasi` = 1 AND `abp` = 0
                    AND `tgl_registrasi` <= p_tgl), 0);
END$$

-- Depositors at a date, as 'amount;count': the customers of
-- view_nasabah_penyimpan who hold more than 0 (get_saldo_simpanan_nasabah),
-- and what they hold. p_flag 0 = individuals (jenis_debitur '0'), any other
-- value = businesses and other non-individuals.
CREATE FUNCTION `get_nilai_0014_nasabah_penyimpan`(p_tgl DATE, p_flag INT)
  RETURNS VARCHAR(100) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'amount;count of depositors, 0 individuals, 1 others'
BEGIN
  DECLARE v_jumlah DECIMAL(24,6) DEFAULT 0;
  DECLARE v_orang  INT DEFAULT 0;

  SELECT IFNULL(SUM(x.`saldo`), 0), COUNT(*) INTO v_jumlah, v_orang
    FROM (SELECT `get_saldo_simpanan_nasabah`(p.`nasabah_id`, p_tgl) AS `saldo`
            FROM `view_nasabah_penyimpan` p
           WHERE (p_flag = 0) = (p.`jenis_debitur` = '0')) x
   WHERE x.`saldo` > 0;
  RETURN CONCAT(ROUND(v_jumlah, 2), ';', v_orang);
END$$

-- Depositors at a date by risk level, as 'low;medium;high' counts: the
-- depositors of get_nilai_0014_nasabah_penyimpan (both kinds) by
-- get_risiko_nasabah. A depositor without due-diligence scores counts as
-- low risk, the level the risk rule gives to any score outside its bands.
CREATE FUNCTION `get_nilai_0014_RESIKO`(p_tgl DATE)
  RETURNS VARCHAR(100) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'low;medium;high counts of depositors'
BEGIN
  DECLARE v_rendah INT DEFAULT 0;
  DECLARE v_sedang INT DEFAULT 0;
  DECLARE v_tinggi INT DEFAULT 0;

  SELECT IFNULL(SUM(x.`risiko` IN ('', '1')), 0),
         IFNULL(SUM(x.`risiko` = '2'), 0),
         IFNULL(SUM(x.`risiko` = '3'), 0)
    INTO v_rendah, v_sedang, v_tinggi
    FROM (SELECT `get_risiko_nasabah`(p.`nasabah_id`) AS `risiko`
            FROM `view_nasabah_penyimpan` p
           WHERE `get_saldo_simpanan_nasabah`(p.`nasabah_id`, p_tgl) > 0) x;
  RETURN CONCAT(v_rendah, ';', v_sedang, ';', v_tinggi);
END$$

-- Savings accounts at a date, as 'amount;count': the verified accounts
-- opened by then with a balance above 0 (TabGetSaldoAkhir), and their total.
-- p_flag 1 = the bank's own customers only (abp 0, the savings form's
-- accounts); 0 = other banks' accounts too.
CREATE FUNCTION `get_nilai_0014_TAB`(p_tgl DATE, p_flag INT)
  RETURNS VARCHAR(100) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'amount;count of savings accounts, 1 own customers only'
BEGIN
  DECLARE v_jumlah   DECIMAL(24,6) DEFAULT 0;
  DECLARE v_rekening INT DEFAULT 0;

  SELECT IFNULL(SUM(x.`saldo`), 0), COUNT(*) INTO v_jumlah, v_rekening
    FROM (SELECT `TabGetSaldoAkhir`(t.`no_rekening`, p_tgl) AS `saldo`
            FROM `tabung` t
           WHERE t.`verifikasi` = 1 AND t.`tgl_register` <= p_tgl
             AND (p_flag <> 1 OR t.`abp` = 0)) x
   WHERE x.`saldo` > 0;
  RETURN CONCAT(ROUND(v_jumlah, 2), ';', v_rekening);
END$$

-- Deposit accounts at a date, as 'amount;count': as get_nilai_0014_TAB on
-- the deposits (DepGetSaldoAkhir, opened by tgl_registrasi).
CREATE FUNCTION `get_nilai_0014_DEP`(p_tgl DATE, p_flag INT)
  RETURNS VARCHAR(100) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'amount;count of deposit accounts, 1 own customers only'
BEGIN
  DECLARE v_jumlah   DECIMAL(24,6) DEFAULT 0;
  DECLARE v_rekening INT DEFAULT 0;

  SELECT IFNULL(SUM(x.`saldo`), 0), COUNT(*) INTO v_jumlah, v_rekening
    FROM (SELECT `DepGetSaldoAkhir`(d.`no_rekening`, p_tgl) AS `saldo`
            FROM `deposito` d
           WHERE d.`verifikasi` = 1 AND d.`tgl_registrasi` <= p_tgl
             AND (p_flag <> 1 OR d.`abp` = 0)) x
   WHERE x.`saldo` > 0;
  RETURN CONCAT(ROUND(v_jumlah, 2), ';', v_rekening);
END$$

-- One line of the money-laundering risk form at a date, as 'amount;count':
-- the transactions of the date's month up to the date that the line's rows
-- of tppu_pos_transaksi select (module, core transaction code, minimum
-- principal), their principal added up. A transaction is counted once per
-- matching map row; the map's key keeps a transaction to one row per line.
CREATE FUNCTION `get_nilai_0015`(p_tgl DATE, p_sandi_pos VARCHAR(10) CHARSET utf8mb4)
  RETURNS VARCHAR(100) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'amount;count of the transactions of a money-laundering report line'
BEGIN
  DECLARE v_awal   DATE DEFAULT p_tgl - INTERVAL (DAYOFMONTH(p_tgl) - 1) DAY;
  DECLARE v_jumlah DECIMAL(24,6) DEFAULT 0;
  DECLARE v_trans  INT DEFAULT 0;

  SELECT IFNULL(SUM(x.`pokok`), 0), COUNT(*) INTO v_jumlah, v_trans
    FROM (SELECT 'TAB' AS `modul`, `kode_trans`, `pokok` FROM `tabtrans`
           WHERE `tgl_trans` BETWEEN v_awal AND p_tgl
          UNION ALL
          SELECT 'DEP', `kode_trans`, IFNULL(`pokok_trans`, 0) FROM `deptrans`
           WHERE `tgl_trans` BETWEEN v_awal AND p_tgl
          UNION ALL
          SELECT 'KRE', `kode_trans`, `pokok` FROM `kretrans`
           WHERE `tgl_trans` BETWEEN v_awal AND p_tgl) x
    JOIN `tppu_pos_transaksi` m
      ON m.`modul` = x.`modul` AND m.`kode_trans` = x.`kode_trans`
     AND x.`pokok` >= m.`nominal_minimal`
   WHERE m.`sandi_pos` = p_sandi_pos;
  RETURN CONCAT(ROUND(v_jumlah, 2), ';', v_trans);
END$$

DELIMITER ;
