-- Balances at a date, computed from the core-banking transaction tables.
-- Run inside the core-banking database; re-runnable (DROP + CREATE).
-- SQL SECURITY INVOKER: callers need no rights beyond their own, and the
-- definer may be dropped. No backslashes in string literals: a routine keeps
-- the sql_mode it was created in, and sessions may run NO_BACKSLASH_ESCAPES.
-- An account or date that is NULL, or an account without transactions,
-- gives 0. A date means the end of that day.

DROP FUNCTION IF EXISTS `TabGetSaldoAkhir`;
DROP FUNCTION IF EXISTS `DepGetSaldoAkhir`;
DROP FUNCTION IF EXISTS `KreGetSaldoAkhir`;
DROP FUNCTION IF EXISTS `KreGetSaldoAkhirDebius`;
DROP FUNCTION IF EXISTS `ABAGetSaldoAkhir`;
DROP FUNCTION IF EXISTS `TabGetSaldoBlokir`;
DROP FUNCTION IF EXISTS `get_tunggakan_bunga_value`;

DELIMITER $$

-- Savings balance: credits (kinds 1xx) less debits (kinds 2xx) up to the
-- date, the rule of the helper library's savings balance.
CREATE FUNCTION `TabGetSaldoAkhir`(p_no_rekening VARCHAR(30) CHARSET utf8mb4, p_tgl DATE)
  RETURNS DECIMAL(24,6)
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'savings balance at a date'
BEGIN
  RETURN (SELECT IFNULL(SUM(CASE FLOOR(`my_kode_trans` / 100)
                              WHEN 1 THEN `pokok`
                              WHEN 2 THEN -`pokok`
                              ELSE 0 END), 0)
            FROM `tabtrans`
           WHERE `no_rekening` = p_no_rekening AND `tgl_trans` <= p_tgl);
END$$

-- Deposit balance: placements (1xx) less withdrawals (2xx) of principal up
-- to the date; interest-only rows carry a NULL or 0 principal.
CREATE FUNCTION `DepGetSaldoAkhir`(p_no_rekening VARCHAR(30) CHARSET utf8mb4, p_tgl DATE)
  RETURNS DECIMAL(24,6)
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'deposit balance at a date'
BEGIN
  RETURN (SELECT IFNULL(SUM(CASE FLOOR(`my_kode_trans` / 100)
                              WHEN 1 THEN IFNULL(`pokok_trans`, 0)
                              WHEN 2 THEN -IFNULL(`pokok_trans`, 0)
                              ELSE 0 END), 0)
            FROM `deptrans`
           WHERE `no_rekening` = p_no_rekening AND `tgl_trans` <= p_tgl);
END$$

-- Loan principal on the books: disbursed (7xx code 385) less repaid (7xx
-- codes 710, 711) less written off (800) up to the date. The helper
-- library's loan balance uses the same 7xx rule without the write-off, so
-- the two agree for every loan that is not written off; a written-off loan
-- is off the books here and 0.
CREATE FUNCTION `KreGetSaldoAkhir`(p_no_rekening VARCHAR(30) CHARSET utf8mb4, p_tgl DATE)
  RETURNS DECIMAL(24,6)
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'loan principal outstanding at a date'
BEGIN
  RETURN (SELECT IFNULL(SUM(CASE
                    WHEN FLOOR(`my_kode_trans` / 100) = 7 AND `kode_trans` = '385' THEN `pokok`
                    WHEN FLOOR(`my_kode_trans` / 100) = 7 AND `kode_trans` IN ('710', '711') THEN -`pokok`
                    WHEN FLOOR(`my_kode_trans` / 100) = 8 THEN -`pokok`
                    ELSE 0 END), 0)
            FROM `kretrans`
           WHERE `no_rekening` = p_no_rekening AND `tgl_trans` <= p_tgl);
END$$

-- Written-off principal still to collect: principal written off (8xx) less
-- principal collected on the written-off loan (9xx) up to the date. 0 for a
-- loan not written off by then; below 0 when more was collected.
CREATE FUNCTION `KreGetSaldoAkhirDebius`(p_no_rekening VARCHAR(30) CHARSET utf8mb4, p_tgl DATE)
  RETURNS DECIMAL(24,6)
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'written-off principal not yet collected at a date'
BEGIN
  RETURN (SELECT IFNULL(SUM(CASE FLOOR(`my_kode_trans` / 100)
                              WHEN 8 THEN `pokok`
                              WHEN 9 THEN -`pokok`
                              ELSE 0 END), 0)
            FROM `kretrans`
           WHERE `no_rekening` = p_no_rekening AND `tgl_trans` <= p_tgl);
END$$

-- Placement balance: funds placed (1xx) less funds withdrawn (2xx) up to
-- the date.
CREATE FUNCTION `ABAGetSaldoAkhir`(p_no_rekening VARCHAR(30) CHARSET utf8mb4, p_tgl DATE)
  RETURNS DECIMAL(24,6)
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'placement balance at a date'
BEGIN
  RETURN (SELECT IFNULL(SUM(CASE FLOOR(`my_kode_trans` / 100)
                              WHEN 1 THEN `pokok`
                              WHEN 2 THEN -`pokok`
                              ELSE 0 END), 0)
            FROM `abatrans`
           WHERE `no_rekening` = p_no_rekening AND `tgl_trans` <= p_tgl);
END$$

-- Blocked savings amount: the blocks in force on the date (set on or before
-- it, not yet lifted by it). May exceed the balance; the savings import
-- caps it.
CREATE FUNCTION `TabGetSaldoBlokir`(p_no_rekening VARCHAR(30) CHARSET utf8mb4, p_tgl DATE)
  RETURNS DECIMAL(24,6)
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'blocked savings amount at a date'
BEGIN
  RETURN (SELECT IFNULL(SUM(`jumlah_blokir`), 0)
            FROM `tabung_blokir`
           WHERE `no_rekening` = p_no_rekening
             AND `tgl_blokir` <= p_tgl
             AND (`tgl_buka_blokir` IS NULL OR `tgl_buka_blokir` > p_tgl));
END$$

-- Interest arrears of a loan at a date: jumlah_tunggakan_bunga of the
-- latest nominative on or before the date (the month end before a
-- mid-month date). 0 when the loan has no nominative by then.
CREATE FUNCTION `get_tunggakan_bunga_value`(p_no_rekening VARCHAR(30) CHARSET utf8mb4, p_tgl DATE)
  RETURNS DECIMAL(24,6)
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT 'interest arrears of a loan at a date'
BEGIN
  RETURN IFNULL((SELECT `jumlah_tunggakan_bunga`
                   FROM `kre_nominatif_hist`
                  WHERE `no_rekening` = p_no_rekening AND `tgl_laporan` <= p_tgl
                  ORDER BY `tgl_laporan` DESC
                  LIMIT 1), 0);
END$$

DELIMITER ;
