/*
 * Puts OpenGL into the state a pass needs: begin picks the target and clears it, apply sets depth,
 * culling, blending and depth offset. Apply writes both the on and the off case of each switch, so
 * a draw does not inherit these from the one before. A depth clear leaves depth writes on, so a
 * draw that must not write depth needs apply after begin.
 */
#include "render/pass_state.h"

void PipelineState::apply(QOpenGLExtraFunctions& gl) const {
    if (depth_test)
        gl.glEnable(GL_DEPTH_TEST);
    else
        gl.glDisable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn again at the same depth still shows.
    gl.glDepthFunc(GL_LEQUAL);
    gl.glDepthMask(depth_write ? GL_TRUE : GL_FALSE);
    if (cull == Cull::Back) {
        gl.glEnable(GL_CULL_FACE);
        gl.glCullFace(GL_BACK);
    } else {
        gl.glDisable(GL_CULL_FACE);
    }
    // Destination alpha is left alone: no pass reads it.
    switch (blend) {
    case Blend::None:
        gl.glDisable(GL_BLEND);
        break;
    case Blend::Alpha:
        gl.glEnable(GL_BLEND);
        gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        break;
    case Blend::Additive:
        gl.glEnable(GL_BLEND);
        gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case Blend::Premultiplied:
        gl.glEnable(GL_BLEND);
        // The colour has already been multiplied by its alpha, so its factor is one.
        gl.glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        break;
    }
    if (depth_bias_slope != 0.0f || depth_bias_constant != 0.0f) {
        gl.glEnable(GL_POLYGON_OFFSET_FILL);
        gl.glPolygonOffset(depth_bias_slope, depth_bias_constant);
    } else {
        gl.glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void PassDesc::begin(QOpenGLExtraFunctions& gl) const {
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glViewport(0, 0, viewport.width(), viewport.height());
    GLbitfield mask = 0;
    if (clear_color) {
        // Write masks limit glClear as well; a channel left masked by an earlier draw would keep
        // its old contents.
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.glClearColor(clear_color->x(), clear_color->y(), clear_color->z(), clear_color->w());
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clear_depth) {
        gl.glDepthMask(GL_TRUE);
        gl.glClearDepthf(1.0f);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask)
        gl.glClear(mask);
}

void resolve_blit(QOpenGLExtraFunctions& gl, GLuint from, GLuint to, const QSize& size) {
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    gl.glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit leaves reading and drawing bound to different framebuffers; this binds both to the
    // resolved one.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, to);
}
