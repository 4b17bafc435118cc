-- Tables owned by the reporting program itself: logs, menu rights,
-- login sessions, window label customisation and the report period.
-- Re-runnable: every statement is CREATE TABLE IF NOT EXISTS.

-- One row per logged user action (right checks, logged data changes, logins).
-- ket stays NULL-able: WriteUserLog stores NULL for a blank text.
CREATE TABLE IF NOT EXISTS `user_log` (
  `id`      BIGINT       NOT NULL AUTO_INCREMENT,
  `user`    VARCHAR(50)  NOT NULL DEFAULT '',
  `kd_menu` VARCHAR(100) NOT NULL DEFAULT '',
  `waktu`   DATETIME     NOT NULL,
  `ket`     TEXT         NULL,
  `AppVer`  VARCHAR(20)  NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `idx_user_log_user_menu` (`user`, `kd_menu`),
  KEY `idx_user_log_waktu` (`waktu`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per statement that failed in ExecSql. waktu is text on purpose:
-- it is built as CONCAT(get_tgl(), ' ', get_jam()).
CREATE TABLE IF NOT EXISTS `rakit_logbin` (
  `id`         BIGINT      NOT NULL AUTO_INCREMENT,
  `waktu`      VARCHAR(30) NOT NULL DEFAULT '',
  `source_bin` LONGTEXT    NULL,
  `AppVer`     VARCHAR(20) NOT NULL DEFAULT '',
  `error_msg`  TEXT        NULL,
  PRIMARY KEY (`id`),
  KEY `idx_rakit_logbin_waktu` (`waktu`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Menu codes, registered on first use by CheckMenuAccess.
-- public 0 = needs a right. nm_menu is looked up by name in the
-- administrator window; indexed but not unique, so a clash in names
-- cannot stop a new code from being registered.
CREATE TABLE IF NOT EXISTS `menu` (
  `kd_menu` VARCHAR(100) NOT NULL,
  `nm_menu` VARCHAR(150) NOT NULL DEFAULT '',
  `level`   INT          NOT NULL DEFAULT 0,
  `kd_urut` VARCHAR(20)  NOT NULL DEFAULT '',
  `public`  INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (`kd_menu`),
  KEY `idx_menu_nm_menu` (`nm_menu`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Rights: one row per holder (user or group name) and menu code.
-- The primary key is what makes REPLACE INTO trust ... idempotent.
CREATE TABLE IF NOT EXISTS `trust` (
  `user`    VARCHAR(50)  NOT NULL,
  `kd_menu` VARCHAR(100) NOT NULL,
  PRIMARY KEY (`user`, `kd_menu`),
  KEY `idx_trust_kd_menu` (`kd_menu`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- User groups; edited through the code-table editor (code at most a few
-- digits, name at most 30). Group names share the holder namespace of
-- trust with user names, so they must be unique.
CREATE TABLE IF NOT EXISTS `group_menu` (
  `kode_menu`  VARCHAR(10) NOT NULL,
  `nama_group` VARCHAR(30) NOT NULL DEFAULT '',
  `flg_aktif`  TINYINT     NOT NULL DEFAULT 1,
  PRIMARY KEY (`kode_menu`),
  UNIQUE KEY `uq_group_menu_nama_group` (`nama_group`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Open login sessions; counted per key, Windows account and business date.
CREATE TABLE IF NOT EXISTS `daftar_dblock` (
  `id`            INT          NOT NULL AUTO_INCREMENT,
  `key_name`      VARCHAR(100) NOT NULL DEFAULT '',
  `status`        CHAR(1)      NOT NULL DEFAULT 'Y',
  `user_id`       VARCHAR(20)  NOT NULL DEFAULT '',
  `waktu`         DATETIME     NOT NULL,
  `computer_name` VARCHAR(100) NOT NULL DEFAULT '',
  `computer_ip`   VARCHAR(45)  NOT NULL DEFAULT '',
  `computer_user` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `idx_daftar_dblock_key_user` (`key_name`, `computer_user`, `waktu`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Per-window label customisation (ini text). Upserted by window name;
-- only rows switched to loaded='Y' by hand are applied, so new rows
-- start as 'N'.
CREATE TABLE IF NOT EXISTS `label_form` (
  `nama_form`  VARCHAR(100) NOT NULL,
  `file_label` LONGTEXT     NULL,
  `user`       VARCHAR(50)  NOT NULL DEFAULT '',
  `waktu`      DATETIME     NULL,
  `loaded`     CHAR(1)      NOT NULL DEFAULT 'N',
  PRIMARY KEY (`nama_form`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Dated system values by kind; 'TGL_MIREL' holds the report period.
-- tanggal may be NULL: the main window treats a missing or old period as
-- "before 2018" and rewrites the row.
CREATE TABLE IF NOT EXISTS `sistem` (
  `jenis`   VARCHAR(50) NOT NULL,
  `tanggal` DATE        NULL,
  PRIMARY KEY (`jenis`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
