<p title="<?php echo $t; ?>">x</p>
<?= $a ?>
<% Response.Write("a") %>
