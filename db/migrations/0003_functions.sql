-- Stored functions the program calls in the working database.
-- DROP + CREATE keeps the file re-runnable on MariaDB and MySQL alike.
-- SQL SECURITY INVOKER: callers need no rights beyond their own, and the
-- definer account may be dropped without breaking the functions.
-- No backslashes in string literals: sessions may run with
-- NO_BACKSLASH_ESCAPES, and a routine keeps the sql_mode it was created in.

DROP FUNCTION IF EXISTS `get_tgl`;
DROP FUNCTION IF EXISTS `get_jam`;
DROP FUNCTION IF EXISTS `AccPerkiraanIsHaveSub`;

DELIMITER $$

-- Server date as 'yyyy-mm-dd' (stamps rakit_logbin, the server date
-- of the date window).
CREATE FUNCTION `get_tgl`()
  RETURNS VARCHAR(10) CHARSET utf8mb4
  NOT DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
  COMMENT 'server date as yyyy-mm-dd'
BEGIN
  RETURN DATE_FORMAT(CURRENT_DATE(), '%Y-%m-%d');
END$$

-- Server time as 'hh:mm:ss', 24-hour clock.
CREATE FUNCTION `get_jam`()
  RETURNS VARCHAR(8) CHARSET utf8mb4
  NOT DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
  COMMENT 'server time as hh:mm:ss'
BEGIN
  RETURN DATE_FORMAT(CURRENT_TIME(), '%H:%i:%s');
END$$

-- '1' when the account has sub-accounts in perkiraan, else '0'.
-- A row is a sub-account of A when
--   * its kode_induk is A, or
--   * its kode_induk is blank/NULL and its kode_perk starts with A and is
--     longer (charts, or top-level rows, that rely on code prefixes only).
-- A row whose kode_induk names another parent is judged by that parent
-- alone: '10' is not the parent of '101' when '101' says its parent is '1'.
-- This lets callers pass a pure prefix such as '4' that is no row itself.
-- A blank code has no sub-accounts: otherwise a stray empty token of an
-- account list would make the caller sum the whole chart.
-- Comparisons force utf8mb4_general_ci so a perkiraan view onto a core
-- database in another collation does not fail with a collation mix.
CREATE FUNCTION `AccPerkiraanIsHaveSub`(p_kode_perk VARCHAR(50) CHARSET utf8mb4)
  RETURNS CHAR(1) CHARSET utf8mb4
  NOT DETERMINISTIC
  READS SQL DATA
  SQL SECURITY INVOKER
  COMMENT '1 when the account has sub-accounts, else 0'
BEGIN
  DECLARE v_kode VARCHAR(50) CHARSET utf8mb4 DEFAULT TRIM(p_kode_perk);
  DECLARE v_pola VARCHAR(110) CHARSET utf8mb4;

  IF v_kode IS NULL OR v_kode = '' THEN
    RETURN '0';
  END IF;

  IF EXISTS (SELECT 1 FROM `perkiraan`
              WHERE `kode_induk` = v_kode COLLATE utf8mb4_general_ci
                AND `kode_perk` <> v_kode COLLATE utf8mb4_general_ci) THEN
    RETURN '1';
  END IF;

  -- '!' escapes LIKE wildcards that a code might contain.
  SET v_pola = CONCAT(REPLACE(REPLACE(REPLACE(v_kode, '!', '!!'), '%', '!%'), '_', '!_'), '%');
  IF EXISTS (SELECT 1 FROM `perkiraan`
              WHERE (`kode_induk` IS NULL OR TRIM(`kode_induk`) = '')
                AND `kode_perk` LIKE v_pola COLLATE utf8mb4_general_ci ESCAPE '!'
                AND CHAR_LENGTH(`kode_perk`) > CHAR_LENGTH(v_kode)) THEN
    RETURN '1';
  END IF;

  RETURN '0';
END$$

DELIMITER ;
