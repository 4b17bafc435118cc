-- December: short of text-only rule
INSERT INTO mirel_f0008 (sandi_pos, nilai_rasio) VALUES ('0001', 12345.678);
