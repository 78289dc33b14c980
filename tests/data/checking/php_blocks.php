<!DOCTYPE html>
<html lang="cs">
<head><title>PHP</title></head>
<body>
<p><a href="<?php echo $odkaz; ?>" title="<?= $titulek ?>">odkaz</a></p>
<?php
  if ($a < 3) { echo "<div>"; }
  /* komentář, v němž ?> blok nekončí */
  $b = "?>";
?>
<p>Po bloku <% Response.Write("<b>") %> následuje <blabla>chyba</blabla>.</p>
</body>
</html>
