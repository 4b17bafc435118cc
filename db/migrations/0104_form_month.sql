-- The month the rows of each form belong to, so a run for one month never
-- labels another month's rows as its own. Re-runnable: CREATE TABLE IF NOT
-- EXISTS.
--
-- `kode_arsip` says where the rows are: '' the form table itself, a restore
-- point's name suffix ("_082016", "_K_1082016") the rows Save Point copied,
-- an archive code the rows Update Status archived. Every import and load of a
-- form writes its row in the same transaction; hand entry leaves it alone, and
-- a form without a row holds rows of an unknown month, which is never taken
-- for another month. `sandi_kantor` is the office the last import covered
-- ("000": every office); `sumber` what wrote the rows.
CREATE TABLE IF NOT EXISTS `mirel_bulan_form` (
  `kode_arsip`   VARCHAR(50) NOT NULL DEFAULT '',
  `kode_form`    CHAR(4)     NOT NULL,
  `tgl_laporan`  DATE        NOT NULL,
  `sandi_kantor` VARCHAR(3)  NOT NULL DEFAULT '000',
  `sumber`       VARCHAR(20) NOT NULL DEFAULT '',
  `last_updated` TIMESTAMP   NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`kode_arsip`, `kode_form`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
